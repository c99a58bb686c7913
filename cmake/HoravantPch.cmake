# Precompiled headers: the Qt and standard headers nearly every file reads are parsed once per build
# instead of once per file. Two headers are precompiled, each by a target of its own that compiles
# nothing else: one of Qt Core and Sql for the logic (which must see no widgets), and one that adds
# Gui and Widgets for the forms, the program and the tests that drive forms. Every other target
# reuses one of them (its flags match: the options of horavant_options, -fPIC everywhere).
#
# Behind ccache: GCC writes a different header file each time it precompiles the same header, and
# ccache would key the files that use it on that content, so no fresh build directory or checkout
# would share a compiled file. ccache hashes a "<header>.gch.sum" beside the header instead when
# told to (pch_external_checksum); ours holds a hash of the header's preprocessed text with its
# macros, which changes exactly when what the header declares changes. The users preprocess with
# -fpch-preprocess, so that ccache sees the precompiled header instead of the headers' whole text.
option(HORAVANT_PRECOMPILED_HEADERS "Precompile the common Qt headers" ON)

# The ccache settings the build needs travel with it, whatever the caller's environment says. Qt
# Test defines the test's source and build folders on every test's command line; they serve only
# QFINDTESTDATA (our tests find their files through HORAVANT_SOURCE_DIR instead), so they are left
# out of the hash: a checkout in another folder takes the tests' compiled files too.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "(^|/)ccache$")
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_PCH_EXTSUM=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      "CCACHE_IGNOREOPTIONS=-DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*"
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

set(HORAVANT_PCH_LOGIC
  <algorithm> <cmath> <functional> <map> <memory> <optional> <string> <vector>
  <QtCore/QBuffer> <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QDateTime> <QtCore/QDir>
  <QtCore/QElapsedTimer> <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QHash> <QtCore/QList> <QtCore/QLocale>
  <QtCore/QMap> <QtCore/QMutex> <QtCore/QObject> <QtCore/QPointer> <QtCore/QProcess>
  <QtCore/QRegularExpression> <QtCore/QScopeGuard> <QtCore/QSettings> <QtCore/QString>
  <QtCore/QStringList> <QtCore/QTemporaryDir> <QtCore/QTextStream> <QtCore/QThread> <QtCore/QTimer>
  <QtCore/QVariant>
  <QtSql/QSqlDatabase> <QtSql/QSqlError> <QtSql/QSqlQuery> <QtSql/QSqlRecord>)
set(HORAVANT_PCH_FORMS ${HORAVANT_PCH_LOGIC}
  <QtGui/QAction> <QtGui/QImage> <QtGui/QKeyEvent> <QtGui/QPainter>
  <QtWidgets/QApplication> <QtWidgets/QCheckBox> <QtWidgets/QComboBox> <QtWidgets/QDialog>
  <QtWidgets/QFileDialog> <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QListWidget>
  <QtWidgets/QMenu> <QtWidgets/QMessageBox> <QtWidgets/QPlainTextEdit> <QtWidgets/QPushButton>
  <QtWidgets/QTableWidget> <QtWidgets/QVBoxLayout> <QtWidgets/QWidget>)

if(HORAVANT_PRECOMPILED_HEADERS)
  # pch.cpp is only preprocessed, with the precompiled header's text (GCC reads the text, not the
  # precompiled form, when it only preprocesses): its "object" is the text the checksum is taken of.
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/pch.cpp PROPERTIES COMPILE_OPTIONS "-E;-dD;-P")
  foreach(kind logic forms)
    add_library(horavant_pch_${kind} OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
    set_target_properties(horavant_pch_${kind} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_link_libraries(horavant_pch_${kind} PRIVATE horavant_options Qt6::Core Qt6::Sql)
    string(TOUPPER ${kind} list)
    target_precompile_headers(horavant_pch_${kind} PRIVATE ${HORAVANT_PCH_${list}})
    # Written whenever the header is precompiled again (the preprocessed text depends on it), and
    # before any user compiles (horavant_use_precompiled_headers makes them wait for it).
    set(sum ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/horavant_pch_${kind}.dir/cmake_pch.hxx.gch.sum)
    add_custom_command(OUTPUT ${sum}
      COMMAND ${CMAKE_COMMAND} "-DTEXT=$<FILTER:$<TARGET_OBJECTS:horavant_pch_${kind}>,EXCLUDE,[.]gch$>"
              -DSUM=${sum}
              -P ${CMAKE_CURRENT_LIST_DIR}/HoravantPchSum.cmake
      DEPENDS $<TARGET_OBJECTS:horavant_pch_${kind}> ${CMAKE_CURRENT_LIST_DIR}/HoravantPchSum.cmake
      COMMENT "Checksum of the precompiled ${kind} header" VERBATIM)
    add_custom_target(horavant_pch_${kind}_sum DEPENDS ${sum})
  endforeach()
  target_link_libraries(horavant_pch_forms PRIVATE Qt6::Gui Qt6::Widgets)
endif()

# Targets that compile without them: kronvik_clock reads libfprint's glib headers, which Qt's
# keywords (read first from a precompiled header) would break, and is built with -pthread, which
# the headers' flags do not match.
set(HORAVANT_PCH_SKIP kronvik_clock)

# Every target below `dir`, its subfolders included.
function(horavant_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    horavant_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once every target exists: a target of ours built with Qt reuses the forms header when it
# links widgets or forms, the logic header otherwise.
function(horavant_use_precompiled_headers)
  if(NOT HORAVANT_PRECOMPILED_HEADERS)
    return()
  endif()
  horavant_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$" OR target MATCHES "^horavant_pch_"
       OR target IN_LIST HORAVANT_PCH_SKIP)
      continue()
    endif()
    # GCC takes a precompiled header only where every macro it was built with is defined the same
    # way: the target must compile with our options and Qt Sql (a library of ours brings both).
    get_target_property(links ${target} LINK_LIBRARIES)
    set(ours FALSE)
    set(kind logic)
    foreach(link ${links})
      if(link MATCHES "^(Qt6::Sql|kronvik_.+|horavant_test_support)$")
        set(ours TRUE)
      endif()
      if(link MATCHES "^(Qt6::Widgets|kronvik_forms)$|_forms$")
        set(kind forms)
      endif()
    endforeach()
    if(ours)
      target_precompile_headers(${target} REUSE_FROM horavant_pch_${kind})
      target_compile_options(${target} PRIVATE -fpch-preprocess)
      add_dependencies(${target} horavant_pch_${kind}_sum)
    endif()
  endforeach()
endfunction()
