/*
 * Resolves and vets the file names that scripts give, relative to a project folder.
 * InProjectFolder judges a name by its text alone: it cuts the name at a zero byte, refuses
 * absolute forms, and tracks folder depth part by part so that any ".." climbing above the start
 * fails. ProjectFilePath reads "\" as "/" and tries the exact path first. Failing that, it
 * rebuilds the path part by part, keeping parts that exist as typed and otherwise taking the
 * byte-order-first case-insensitive match from a folder listing. When a step finds nothing it
 * returns the exact path.
 */
#include "assets/project_file.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace velk {
namespace {

namespace fs = std::filesystem;

// The error_code overload returns false when the check itself fails, so a path that cannot be
// examined counts as missing.
bool Exists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::path(path), error);
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// The entry of `folder` whose name equals `name` but for ASCII case.
std::optional<std::string> MatchIgnoringCase(const std::string& folder, std::string_view name) {
  std::error_code error;
  // An empty folder means the working folder, so "." is listed instead; a listing that cannot be
  // opened leaves `error` set and the loop finds nothing.
  fs::directory_iterator entry(folder.empty() ? fs::path(".") : fs::path(folder), error);
  std::optional<std::string> best;
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    std::string candidate = entry->path().filename().string();
    // Keeping the smallest candidate makes the result independent of listing order: for "data",
    // both "Data" and "DATA" match and "DATA" wins, since 'A' sorts before 'a'.
    if (SameIgnoringCase(candidate, name) && (!best || candidate < *best)) best = std::move(candidate);
  }
  return best;
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// "/x" and "\\server\x", and the Windows drives: "C:\x", and "C:x" (relative
// to that drive's current folder, still not ours).
bool IsAbsolute(std::string_view name) {
  if (name.empty()) return false;
  if (IsSeparator(name[0])) return true;
  const char drive = AsciiLower(name[0]);
  // "c:x" has a letter and then ':', so it is absolute; "1:x" is not, because '1' is not a letter.
  return name.size() >= 2 && name[1] == ':' && drive >= 'a' && drive <= 'z';
}

}  // namespace

bool InProjectFolder(std::string_view name) {
  name = name.substr(0, name.find('\0'));
  if (IsAbsolute(name)) return false;
  size_t depth = 0;
  // The `<=` lets the part after the last separator be examined, as well as a name with no
  // separator at all. For "a/../../b", "a" raises depth to 1, the first ".." lowers it to 0, and
  // the second ".." finds depth 0 and refuses.
  for (size_t start = 0; start <= name.size();) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    const std::string_view part = name.substr(start, end - start);
    if (part == "..") {
      if (depth == 0) return false;
      --depth;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    start = end + 1;
  }
  return true;
}

std::string ProjectFilePath(std::string_view folder, std::string_view name) {
  std::string relative(name);
  std::replace(relative.begin(), relative.end(), '\\', '/');
  std::string exact = std::string(folder) + relative;
  if (Exists(exact)) return exact;

  std::string path(folder);
  size_t start = 0;
  while (start <= relative.size()) {
    size_t slash = relative.find('/', start);
    if (slash == std::string::npos) slash = relative.size();
    const std::string_view part = std::string_view(relative).substr(start, slash - start);
    const bool last = slash == relative.size();
    // Empty, "." and ".." parts are copied unchanged and never looked up; a part that exists as
    // typed skips the folder listing.
    if (part.empty() || part == "." || part == ".." || Exists(path + std::string(part))) {
      path += part;
    } else {
      const std::optional<std::string> match = MatchIgnoringCase(path, part);
      if (!match) return exact;
      path += *match;
    }
    if (!last) path += '/';
    start = slash + 1;
  }
  // The rebuilt path is checked once more, so a result that still does not exist gives way to the
  // exact path.
  return Exists(path) ? path : exact;
}

}  // namespace velk
