/*
 * Parses registration scripts into trees of entries and applies or reverses them on a
 * ClassRegistry, and writes or removes the keys of a type library. Parse runs a Parser that
 * tokenizes the script, substitutes placeholders in each token and builds one Entry per root.
 * install and uninstall then walk each root's children recursively, joining key paths under the
 * root's long name. RegisterTypeLibrary and UnregisterTypeLibrary write a fixed key layout
 * directly, and ModulePathOf finds the shared library file that holds an address.
 */
#include "automation/Registrar.h"

#include "automation/WideText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <dlfcn.h>

namespace automation {

namespace {
// Compares case-insensitively character by character, so keywords and roots match in any case,
// such as "forceremove" or "hkcr". The unsigned char cast keeps tolower defined for bytes above
// 0x7F.
bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Accepts the short or long name in any case, so "hklm" and "HKEY_LOCAL_MACHINE" both become
// HKEY_LOCAL_MACHINE. Any other root throws.
std::string RootName(std::string_view root) {
  static constexpr std::pair<std::string_view, std::string_view> roots[] = {
      {"HKCR", "HKEY_CLASSES_ROOT"},
      {"HKCU", "HKEY_CURRENT_USER"},
      {"HKLM", "HKEY_LOCAL_MACHINE"},
      {"HKU", "HKEY_USERS"},
  };
  for (const auto& [shortName, longName] : roots)
    if (SameWord(root, shortName) || SameWord(root, longName)) return std::string(longName);
  throw std::runtime_error("unknown registry root " + std::string(root));
}

// For example, Join("HKEY_CLASSES_ROOT", "CLSID") gives HKEY_CLASSES_ROOT\CLSID, with one
// backslash between the parts.
std::string Join(std::string_view parent, std::string_view name) { return std::string(parent) + '\\' + std::string(name); }
} // namespace

// Reads the script into entries: tokens are quoted texts, the lone characters { } =, and runs of
// other characters between blanks (so "{9C31...}" is a name, "{" opens a block).
class RegistrationScript::Parser final {
public:
  // The parser keeps only a view of the script and a reference to the map. Both must outlive it,
  // which Parse ensures by using it within one expression.
  Parser(std::string_view script, const std::map<std::string, std::string>& replacements)
      : m_script(script), m_replacements(replacements) {}

  std::vector<Entry> roots() {
    std::vector<Entry> roots;
    while (next()) {
      Entry root;
      root.name = RootName(m_token);
      // install and uninstall start at a root's children, so this flag is never consulted and the
      // root key itself is never written or removed.
      root.flag = Flag::NoRemove;
      expect("{");
      root.children = block();
      roots.push_back(std::move(root));
    }
    return roots;
  }

private:
  // The entries up to the closing brace of a block whose opening brace has been read.
  std::vector<Entry> block() {
    std::vector<Entry> entries;
    for (;;) {
      if (!next()) fail("missing '}'");
      // A quoted '}' is a name, not the end of the block, because isPunctuation rejects quoted
      // tokens.
      if (isPunctuation("}")) return entries;
      entries.push_back(entry());
    }
  }

  Entry entry() {
    Entry entry;
    if (!m_quoted) {
      // Flags are recognised only unquoted, so a quoted 'Delete' is a key named Delete.
      if (SameWord(m_token, "ForceRemove")) entry.flag = Flag::ForceRemove;
      else if (SameWord(m_token, "NoRemove")) entry.flag = Flag::NoRemove;
      else if (SameWord(m_token, "Delete")) entry.flag = Flag::Delete;
      // After a flag, the next token becomes the name, and a flag at the end of the script fails.
      if (entry.flag != Flag::None && !next()) fail("name expected");
    }
    // "val" may follow a flag, as in "NoRemove val X = s 'y'", which keeps that value on
    // uninstall.
    if (!m_quoted && SameWord(m_token, "val")) {
      entry.isValue = true;
      if (!next()) fail("value name expected");
    }
    if (isPunctuation("{") || isPunctuation("}") || isPunctuation("=")) fail("name expected");
    entry.name = m_token;
    // This is one-token lookahead. If the token after the name is not '=', restoring m_pos lets
    // the caller read it again as the next entry, a '{' or the closing brace.
    const std::size_t afterName = m_pos;
    if (next() && isPunctuation("=")) {
      entry.value = value();
    } else {
      m_pos = afterName;
    }
    if (entry.isValue) {
      // A value line never takes a block, so a '{' after it is read by block() as a new entry and
      // rejected as "name expected".
      if (!entry.value) fail("value without '='");
      return entry;
    }
    const std::size_t afterEntry = m_pos;
    // A key may have both a default value and a block, as in "Foo = s 'x' { ... }".
    if (next() && isPunctuation("{"))
      entry.children = block();
    else
      m_pos = afterEntry;
    return entry;
  }

  ClassRegistry::Value value() {
    if (!next()) fail("value type expected");
    const std::string type = m_token;
    if (!next()) fail("value expected");
    // The value token may be bare or quoted, so s abc and s 'abc' give the same text.
    if (SameWord(type, "s")) return m_token;
    if (SameWord(type, "d")) {
      char* end = nullptr;
      // Base 0 accepts decimal, 0x hex and leading-zero octal, so "16" and "0x10" give 16 and
      // "010" gives 8.
      const unsigned long number = std::strtoul(m_token.c_str(), &end, 0);
      // Empty text, trailing characters and values above 32 bits fail. With a 64-bit unsigned
      // long, strtoul turns "-1" into its maximum, which is rejected here.
      if (m_token.empty() || *end != '\0' || number > 0xFFFFFFFFul) fail("bad number " + m_token);
      return static_cast<std::uint32_t>(number);
    }
    fail("unsupported value type " + type);
  }

  void expect(std::string_view punctuation) {
    if (!next() || !isPunctuation(punctuation)) fail("expected '" + std::string(punctuation) + "'");
  }

  bool isPunctuation(std::string_view text) const { return !m_quoted && m_token == text; }

  // Reads the next token into m_token; false at the end of the script.
  bool next() {
    while (m_pos < m_script.size() && std::isspace(static_cast<unsigned char>(m_script[m_pos]))) ++m_pos;
    if (m_pos >= m_script.size()) return false;
    std::string raw;
    // Only a leading single quote starts a quoted token. An unquoted run ends only at a blank, so
    // "Foo{" is one name and a quote inside it is an ordinary character.
    m_quoted = m_script[m_pos] == '\'';
    if (m_quoted) {
      for (++m_pos;; ++m_pos) {
        if (m_pos >= m_script.size()) fail("unterminated quote");
        if (m_script[m_pos] == '\'') {
          // A doubled quote inside quotes yields one quote, so 'it''s' reads as it's.
          if (m_pos + 1 < m_script.size() && m_script[m_pos + 1] == '\'') {
            raw += '\'';
            ++m_pos;
            continue;
          }
          ++m_pos;
          break;
        }
        raw += m_script[m_pos];
      }
    } else {
      while (m_pos < m_script.size() && !std::isspace(static_cast<unsigned char>(m_script[m_pos])))
        raw += m_script[m_pos++];
    }
    // Placeholders are replaced after quote stripping, in bare and quoted tokens alike.
    // Replacement text is never tokenized again, so a module path with blanks stays one token.
    m_token = substitute(raw);
    return true;
  }

  std::string substitute(std::string_view raw) const {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '%') {
        out += raw[i];
        continue;
      }
      // "%%" has an empty name and yields '%', so "50%%" gives "50%". A lone '%' with no closing
      // one fails.
      const auto end = raw.find('%', i + 1);
      if (end == std::string_view::npos) fail("unterminated placeholder");
      const std::string name(raw.substr(i + 1, end - i - 1));
      if (name.empty()) {
        out += '%';
      } else {
        const auto replacement = m_replacements.find(name);
        if (replacement == m_replacements.end()) fail("unknown placeholder %" + name + "%");
        out += replacement->second;
      }
      i = end;
    }
    return out;
  }

  [[noreturn]] void fail(const std::string& why) const {
    // The offset is m_pos at the failure, which is usually past the offending token rather than at
    // its start.
    throw std::runtime_error("registration script, offset " + std::to_string(m_pos) + ": " + why);
  }

  std::string_view m_script;
  const std::map<std::string, std::string>& m_replacements;
  std::size_t m_pos = 0;
  std::string m_token;
  // This is set for each token, so that isPunctuation can tell an opening brace from a quoted name
  // that is a brace.
  bool m_quoted = false;
};

RegistrationScript RegistrationScript::Parse(std::string_view script,
                                             const std::map<std::string, std::string>& replacements) {
  RegistrationScript parsed;
  parsed.m_roots = Parser(script, replacements).roots();
  return parsed;
}

// Roots and their children are applied in script order, each child relative to the root's long
// name.
void RegistrationScript::install(ClassRegistry& registry) const {
  for (const Entry& root : m_roots)
    for (const Entry& entry : root.children) Install(registry, root.name, entry);
}

void RegistrationScript::uninstall(ClassRegistry& registry) const {
  for (const Entry& root : m_roots)
    for (const Entry& entry : root.children) Uninstall(registry, root.name, entry);
}

void RegistrationScript::Install(ClassRegistry& registry, const std::string& parent, const Entry& entry) {
  if (entry.isValue) {
    // A value line writes into its parent key, and its flag plays no part on install.
    registry.setValue(parent, entry.name, *entry.value);
    return;
  }
  const std::string path = Join(parent, entry.name);
  // ForceRemove first removes the old key with everything below, so leftovers of an earlier
  // registration vanish. Delete removes the key and stops, so its children are never written.
  if (entry.flag == Flag::Delete || entry.flag == Flag::ForceRemove) registry.deleteKey(path);
  if (entry.flag == Flag::Delete) return;
  registry.createKey(path);
  // An empty value name sets the key's default value.
  if (entry.value) registry.setValue(path, {}, *entry.value);
  for (const Entry& child : entry.children) Install(registry, path, child);
}

void RegistrationScript::Uninstall(ClassRegistry& registry, const std::string& parent, const Entry& entry) {
  if (entry.isValue) {
    // Only NoRemove keeps a value, so a value flagged Delete or ForceRemove is still removed.
    if (entry.flag != Flag::NoRemove) registry.deleteValue(parent, entry.name);
    return;
  }
  const std::string path = Join(parent, entry.name);
  // A missing key ends the walk, so its children are not visited. A Delete key was never written
  // and is skipped.
  if (!registry.hasKey(path) || entry.flag == Flag::Delete) return;
  if (entry.flag == Flag::ForceRemove) {
    registry.deleteKey(path);
    return;
  }
  for (const Entry& child : entry.children) Uninstall(registry, path, child);
  // Children go first, then the key, but only when no subkeys are left. Its own values do not
  // count, so a key that still holds values but no subkeys is deleted.
  if (entry.flag != Flag::NoRemove && registry.subkeys(path).empty()) registry.deleteKey(path);
}

namespace {
// Written as both ProxyStubClsid and ProxyStubClsid32 of every interface in the library.
constexpr std::string_view kAutomationProxyStub = "{00020424-0000-0000-C000-000000000046}";

std::string LibraryKey(const TypeLibraryInfo& library) {
  return "HKEY_CLASSES_ROOT\\TypeLib\\" + GuidToString(library.libid);
}
std::string VersionText(const TypeLibraryInfo& library) {
  return std::to_string(library.majorVersion) + '.' + std::to_string(library.minorVersion);
}
std::string InterfaceKey(const InterfaceInfo& info) {
  return "HKEY_CLASSES_ROOT\\Interface\\" + GuidToString(info.iid);
}
// Lower-case hex without prefix or padding, so lcid 0 gives "0" and 0x409 gives "409".
std::string HexText(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", value);
  return text;
}
} // namespace

void RegisterTypeLibrary(ClassRegistry& registry, const TypeLibraryInfo& library, std::string_view modulePath) {
  const std::string version = Join(LibraryKey(library), VersionText(library));
  // Deleting first drops whatever an earlier registration of this same version left below it.
  registry.deleteKey(version);
  registry.setValue(version, {}, NarrowFromWide(library.helpString));
  // For lcid 0 and version 1.0, this is the default value of ...\1.0\0\linux64.
  registry.setValue(Join(Join(version, HexText(library.lcid)), "linux64"), {}, std::string(modulePath));
  registry.setValue(Join(version, "FLAGS"), {}, std::string("0"));
  // A bare file name with no directory gives an empty HELPDIR.
  registry.setValue(Join(version, "HELPDIR"), {}, std::filesystem::path(modulePath).parent_path().string());
  for (const InterfaceInfo* info : library.interfaces) {
    const std::string key = InterfaceKey(*info);
    registry.deleteKey(key);
    registry.setValue(key, {}, NarrowFromWide(info->name));
    registry.setValue(Join(key, "ProxyStubClsid"), {}, std::string(kAutomationProxyStub));
    registry.setValue(Join(key, "ProxyStubClsid32"), {}, std::string(kAutomationProxyStub));
    registry.setValue(Join(key, "TypeLib"), {}, GuidToString(library.libid));
    // The TypeLib key gets the libid as its default value and a Version value such as "1.0".
    registry.setValue(Join(key, "TypeLib"), "Version", VersionText(library));
  }
}

void UnregisterTypeLibrary(ClassRegistry& registry, const TypeLibraryInfo& library) {
  registry.deleteKey(Join(LibraryKey(library), VersionText(library)));
  // The libid key itself goes only when no other version remains under it.
  if (registry.hasKey(LibraryKey(library)) && registry.subkeys(LibraryKey(library)).empty())
    registry.deleteKey(LibraryKey(library));
  // Each interface key is deleted outright, along with everything under it.
  for (const InterfaceInfo* info : library.interfaces) registry.deleteKey(InterfaceKey(*info));
}

std::string ModulePathOf(const void* address) {
  Dl_info info{};
  // dladdr fails for an address outside any loaded object, and the result is then empty.
  if (!dladdr(address, &info) || !info.dli_fname) return {};
  std::error_code error;
  const auto path = std::filesystem::canonical(info.dli_fname, error);
  // When canonical fails, the name the loader reported is returned unchanged.
  return error ? std::string(info.dli_fname) : path.string();
}

} // namespace automation
