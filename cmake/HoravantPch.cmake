# Precompiled headers: the Qt and standard headers nearly every file reads are parsed once per build
# instead of once per file. Two headers are precompiled, each by a target of its own that compiles
# nothing else: one of Qt Core and Sql for the logic (which must see no widgets), and one that adds
# Gui and Widgets for the forms, the program and the tests that drive forms. Every other target
# reuses one of them (its flags match: the options of horavant_options, -fPIC everywhere).
#
# GCC writes a different header file each time it precompiles the same header, and ccache keys the
# files that use it on its content: behind ccache every file would miss the cache after each fresh
# configure, and no two checkouts would share a compiled file. So the headers are precompiled by
# default only when no compiler launcher (ccache) is set: a first build on a fresh machine.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(precompile_by_default OFF)
else()
  set(precompile_by_default ON)
endif()
option(HORAVANT_PRECOMPILED_HEADERS "Precompile the common Qt headers" ${precompile_by_default})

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
  foreach(kind logic forms)
    add_library(horavant_pch_${kind} OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
    target_link_libraries(horavant_pch_${kind} PRIVATE horavant_options Qt6::Core Qt6::Sql)
    string(TOUPPER ${kind} list)
    target_precompile_headers(horavant_pch_${kind} PRIVATE ${HORAVANT_PCH_${list}})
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
    endif()
  endforeach()
endfunction()
