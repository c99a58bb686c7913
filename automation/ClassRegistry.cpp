/*
 * Keeps a registry of keys and typed values in memory and moves it to and from a text file. Keys
 * live in one map ordered by CaseLess, and each key holds its own case-insensitive map of values.
 * createKey and setValue create missing parents, so each stored key's chain of parents exists.
 * Parse and toText convert between the map and the section format, and Load and save add the file
 * access. UpdateClassRegistry runs load, change and save under an exclusive lock file, so its
 * callers take turns.
 */
#include "automation/ClassRegistry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace automation {

namespace {
constexpr char kSeparator = '\\';

// Folds only ASCII A to Z; other bytes, UTF-8 sequences included, compare exactly.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Cuts at the last separator, so "HKEY_CLASSES_ROOT\CLSID" gives "HKEY_CLASSES_ROOT". A path
// without a separator gives the empty view, which ends createKey's recursion.
std::string_view ParentOf(std::string_view path) {
  const auto cut = path.rfind(kSeparator);
  return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut);
}

// True for any descendant, not only direct children: "A\B\C" and "A\B" are below "A", but "AB" is
// not, because the character right after the ancestor must be the separator.
bool IsBelow(std::string_view path, std::string_view ancestor) {
  return path.size() > ancestor.size() && path[ancestor.size()] == kSeparator &&
         std::equal(ancestor.begin(), ancestor.end(), path.begin(),
                    [](char a, char b) { return FoldCase(a) == FoldCase(b); });
}

// The inverse of Unquote: quote, backslash and line breaks are escaped, so a text can never end
// its quotes or its line early.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    default: out += c;
    }
  }
  return out + '"';
}

[[noreturn]] void Malformed(std::size_t lineNumber, const std::string& why) {
  throw std::runtime_error("class registry line " + std::to_string(lineNumber) + ": " + why);
}

// Reads a quoted text at line[pos] and moves pos past it.
std::string Unquote(std::string_view line, std::size_t& pos, std::size_t lineNumber) {
  if (pos >= line.size() || line[pos] != '"') Malformed(lineNumber, "expected '\"'");
  std::string out;
  for (++pos; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '"') {
      ++pos;
      return out;
    }
    // A backslash keeps the next character as it is, except n and r, which become line breaks. A
    // backslash as the last character breaks out of the loop into the unterminated-text error.
    if (c == '\\') {
      if (++pos >= line.size()) break;
      c = line[pos];
      if (c == 'n') c = '\n';
      else if (c == 'r') c = '\r';
    }
    out += c;
  }
  Malformed(lineNumber, "unterminated text");
}

// Either dword: followed by hex digits, giving a number, or a quoted text that must end the line;
// "dword:0000001f" gives 31.
ClassRegistry::Value ParseValue(std::string_view text, std::size_t lineNumber) {
  if (text.starts_with("dword:")) {
    const std::string digits(text.substr(6));
    char* end = nullptr;
    const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
    // end points at the first character strtoul did not convert, so anything left after the hex
    // digits is rejected, as are no digits and values beyond 32 bits.
    if (digits.empty() || *end != '\0' || value > 0xFFFFFFFFul) Malformed(lineNumber, "bad dword");
    return static_cast<std::uint32_t>(value);
  }
  std::size_t pos = 0;
  std::string value = Unquote(text, pos, lineNumber);
  if (pos != text.size()) Malformed(lineNumber, "text after value");
  return value;
}

std::string ValueText(const ClassRegistry::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return Quoted(*text);
  // Sixteen bytes hold "dword:", eight hex digits and the terminator; 1 is written as
  // dword:00000001, the form ParseValue reads back.
  char dword[16];
  std::snprintf(dword, sizeof dword, "dword:%08x", std::get<std::uint32_t>(value));
  return dword;
}

std::filesystem::path EnvironmentPath(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one both give an empty path, which DefaultPath treats as not
  // set.
  return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

// An exclusive lock on "<file>.lock", held while the object lives.
class FileLock final {
public:
  // The folder is created first, so the lock file can be made before the registry file exists.
  // LOCK_EX blocks until no other holder remains, and closing the descriptor in the destructor
  // releases the lock.
  explicit FileLock(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path().empty() ? "." : file.parent_path());
    m_fd = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0 || ::flock(m_fd, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + file.string());
  }
  ~FileLock() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

private:
  int m_fd = -1;
};
} // namespace

// The separator sorts first, so that every key is followed by its subkeys.
bool ClassRegistry::CaseLess::operator()(std::string_view a, std::string_view b) const {
  // The separator maps to '\1', below every printable character, so "A\B" sorts before "A-B" and
  // "AB", and "A" is followed directly by its subkeys.
  const auto order = [](char c) { return c == kSeparator ? '\1' : FoldCase(c); };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [&](char x, char y) { return order(x) < order(y); });
}

std::filesystem::path ClassRegistry::DefaultPath() {
  if (auto path = EnvironmentPath("HORAVANT_AUTOMATION_REGISTRY"); !path.empty()) return path;
  auto config = EnvironmentPath("XDG_CONFIG_HOME");
  // With HOME empty as well, this becomes the relative path ".config".
  if (config.empty()) config = EnvironmentPath("HOME") / ".config";
  return config / "Ostrelo" / "automation-registry";
}

ClassRegistry ClassRegistry::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // Tells a missing file, which loads as an empty registry, apart from one that exists but
    // cannot be opened.
    if (!std::filesystem::exists(file)) return {};
    throw std::runtime_error("cannot read " + file.string());
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str());
}

ClassRegistry ClassRegistry::Parse(std::string_view text) {
  ClassRegistry registry;
  std::string key;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is still read; a final newline leaves an empty rest, which
    // ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    // Strips a carriage return, so files with CRLF line ends parse the same.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // At least one character must stand between the brackets; createKey may still throw for the
      // name.
      if (line.size() < 3 || line.back() != ']') Malformed(lineNumber, "bad key line");
      key = std::string(line.substr(1, line.size() - 2));
      registry.createKey(key);
      continue;
    }
    if (key.empty()) Malformed(lineNumber, "value outside a key");
    std::size_t pos = 0;
    std::string name;
    // '@' stands for the default value, stored under the empty name.
    if (line.front() == '@')
      pos = 1;
    else
      name = Unquote(line, pos, lineNumber);
    if (pos >= line.size() || line[pos] != '=') Malformed(lineNumber, "expected '='");
    // A name repeated within one key overwrites the earlier value, so the last line wins.
    registry.setValue(key, name, ParseValue(line.substr(pos + 1), lineNumber));
  }
  return registry;
}

std::string ClassRegistry::toText() const {
  std::string out = "; Horavant automation class registry (written by horavant-regsvr and servers)\n";
  // Keys without values still get a section, so they survive a round trip through Parse.
  for (const auto& [path, key] : m_keys) {
    out += "\n[" + key.path + "]\n";
    for (const auto& [name, value] : key.values)
      out += (name.empty() ? std::string("@") : Quoted(name)) + '=' + ValueText(value) + '\n';
  }
  return out;
}

void ClassRegistry::save(const std::filesystem::path& file) const {
  if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path());
  const std::filesystem::path temporary = file.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << toText();
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, file);
}

bool ClassRegistry::hasKey(std::string_view path) const { return m_keys.find(path) != m_keys.end(); }

void ClassRegistry::createKey(std::string_view path) {
  // The empty path and existing keys end the recursion; an existing key keeps the spelling it was
  // first written with.
  if (path.empty() || hasKey(path)) return;
  // A doubled separator would make an empty segment and a trailing one an empty last name, so both
  // are rejected.
  if (path.find('\n') != std::string_view::npos || path.find("\\\\") != std::string_view::npos ||
      path.back() == kSeparator)
    throw std::invalid_argument("bad registry key name: " + std::string(path));
  // Parents come first: "A\B\C" creates "A", then "A\B", then itself.
  createKey(ParentOf(path));
  m_keys.emplace(std::string(path), Key{std::string(path), {}});
}

bool ClassRegistry::deleteKey(std::string_view path) {
  if (!hasKey(path)) return false;
  // Matching ignores case, so deleting "a\b" also removes "A\B\C"; the descendants go first, then
  // the key itself.
  std::erase_if(m_keys, [&](const auto& entry) { return IsBelow(entry.first, path); });
  m_keys.erase(m_keys.find(path));
  return true;
}

std::vector<std::string> ClassRegistry::subkeys(std::string_view path) const {
  std::vector<std::string> names;
  for (const auto& [fullPath, key] : m_keys)
    if (IsBelow(fullPath, path) && fullPath.find(kSeparator, path.size() + 1) == std::string::npos)
      names.push_back(key.path.substr(path.size() + 1));
  return names;
}

std::optional<ClassRegistry::Value> ClassRegistry::value(std::string_view path, std::string_view name) const {
  const auto key = m_keys.find(path);
  if (key == m_keys.end()) return std::nullopt;
  const auto value = key->second.values.find(name);
  if (value == key->second.values.end()) return std::nullopt;
  return value->second;
}

std::optional<std::string> ClassRegistry::text(std::string_view path, std::string_view name) const {
  const auto found = value(path, name);
  if (!found || !std::holds_alternative<std::string>(*found)) return std::nullopt;
  return std::get<std::string>(*found);
}

std::vector<std::string> ClassRegistry::valueNames(std::string_view path) const {
  std::vector<std::string> names;
  if (const auto key = m_keys.find(path); key != m_keys.end())
    for (const auto& entry : key->second.values) names.push_back(entry.first);
  return names;
}

void ClassRegistry::setValue(std::string_view path, std::string_view name, Value value) {
  createKey(path);
  auto& values = m_keys.find(path)->second.values;
  // For an existing name only the value is replaced, so the name keeps the case it was first
  // written in.
  if (const auto existing = values.find(name); existing != values.end())
    existing->second = std::move(value);
  else
    values.emplace(std::string(name), std::move(value));
}

bool ClassRegistry::deleteValue(std::string_view path, std::string_view name) {
  const auto key = m_keys.find(path);
  if (key == m_keys.end()) return false;
  const auto value = key->second.values.find(name);
  if (value == key->second.values.end()) return false;
  key->second.values.erase(value);
  return true;
}

HRESULT UpdateClassRegistry(const std::filesystem::path& file, const std::function<HRESULT(ClassRegistry&)>& change) {
  try {
    // The lock is held from before the load until after the save, so another UpdateClassRegistry
    // cannot load in between.
    FileLock lock(file);
    ClassRegistry registry;
    try {
      registry = ClassRegistry::Load(file);
    } catch (const std::exception&) {
      // The outer catch turns any std::exception from the lock, from change() or from save into
      // REGDB_E_WRITEREGDB.
      return REGDB_E_READREGDB;
    }
    const HRESULT hr = change(registry);
    // When change() fails, the modified copy is dropped and the file stays as it was.
    if (Succeeded(hr)) registry.save(file);
    return hr;
  } catch (const std::exception&) {
    return REGDB_E_WRITEREGDB;
  }
}

} // namespace automation
