/*
 * Keeps unsaved editor text beside its script in a recovery file: a magic line, the script's
 * absolute path, the text's byte count, the text and an END line holding a hash of every byte
 * before it. WriteRecoveryFile builds this and replaces the file atomically. ReadRecoveryFile
 * parses it, checks the hash and the script's name, and returns the text. RecoveryIsNewer compares
 * modification times, and RemoveRecoveryFile deletes the file.
 */
#include "script/recovery_file.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "script/read_file.h"
#include "script/save_project.h"
#include "script/write_file.h"

namespace velk {
namespace {

constexpr std::string_view kMagicLine = "VELK7 RECOVERY 1\n";
constexpr std::string_view kScriptKey = "SCRIPT ";
constexpr std::string_view kBytesKey = "BYTES ";
constexpr std::string_view kEndKey = "END ";
constexpr size_t kHashDigits = 16;

// How the file names its script: the absolute path, so that the same script
// reached another way (a relative name, "a/../b") is still the same.
std::string ScriptIdentity(const std::string& script) {
  std::error_code ignored;
  return std::filesystem::absolute(script, ignored).lexically_normal().string();
}

// Xors each byte in, then multiplies; changing either constant makes every existing recovery file
// read as damaged.
uint64_t Fnv1a64(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Sixteen zero-padded lowercase hex digits give the END line a fixed length; the buffer holds one
// more byte for the terminator.
std::string HashText(std::string_view bytes) {
  char digits[kHashDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(Fnv1a64(bytes)));
  return digits;
}

// Reads a line "KEY value\n" at `at`; false when the file ends first.
bool ReadLine(std::string_view bytes, size_t& at, std::string_view key, std::string_view& value) {
  // A line without its line feed counts as missing, and `at` moves only when the line matches the
  // key.
  const size_t feed = bytes.find('\n', at);
  if (feed == std::string_view::npos) return false;
  const std::string_view line = bytes.substr(at, feed - at);
  if (!line.starts_with(key)) return false;
  value = line.substr(key.size());
  at = feed + 1;
  return true;
}

constexpr std::string_view kCutShort = "it is cut short";
constexpr std::string_view kDamaged = "it is damaged (its check does not match)";
constexpr std::string_view kNotRecovery = "it is not a recovery file";

// The text and the script's name out of a recovery file's bytes; empty, or
// why the bytes are refused.
std::string ParseRecovery(std::string_view bytes, std::string& script, std::string& text) {
  // Bytes that are a prefix of the magic line are a file cut short, not a foreign one.
  if (!bytes.starts_with(kMagicLine))
    return std::string(kMagicLine.starts_with(bytes) ? kCutShort : kNotRecovery);
  size_t at = kMagicLine.size();
  std::string_view name;
  std::string_view count;
  if (!ReadLine(bytes, at, kScriptKey, name) || !ReadLine(bytes, at, kBytesKey, count))
    return std::string(bytes.find('\n', at) == std::string_view::npos ? kCutShort : kNotRecovery);
  size_t size = 0;
  const auto [end, failure] = std::from_chars(count.data(), count.data() + count.size(), size);
  if (failure != std::errc() || end != count.data() + count.size()) return std::string(kNotRecovery);
  if (bytes.size() - at < size) return std::string(kCutShort);
  const size_t end_line = at + size;
  // For a 3-byte text read at `at`, the END line starts at at + 3, and its hash covers the magic,
  // both header lines and the text.
  const std::string expected = std::string(kEndKey) + HashText(bytes.substr(0, end_line)) + "\n";
  const std::string_view found = bytes.substr(end_line);
  // A partial END line that matches so far is cut short; any other difference, trailing bytes
  // included, is damage.
  if (found.size() < expected.size() && found == std::string_view(expected).substr(0, found.size()))
    return std::string(kCutShort);
  if (found != expected) return std::string(kDamaged);
  script.assign(name);
  text.assign(bytes.substr(at, size));
  return {};
}

}  // namespace

std::string RecoveryPathFor(const std::string& script) { return script + ".recovery"; }

std::string RecoveryFileText(const std::string& script, std::string_view text) {
  std::string bytes(kMagicLine);
  bytes += std::string(kScriptKey) + ScriptIdentity(script) + "\n";
  bytes += std::string(kBytesKey) + std::to_string(text.size()) + "\n";
  bytes += text;
  bytes += std::string(kEndKey) + HashText(bytes) + "\n";
  return bytes;
}

bool WriteRecoveryFile(const std::string& script, const std::vector<std::string>& lines, std::string& error) {
  // The SCRIPT line ends at the first line feed, so a path holding one could not be read back as
  // written.
  if (ScriptIdentity(script).find_first_of("\r\n") != std::string::npos) {
    error = "the script's path holds a line break";
    return false;
  }
  return WriteFileAtomically(RecoveryPathFor(script), RecoveryFileText(script, ScriptFileText(lines)), error);
}

bool ReadRecoveryFile(const std::string& script, std::string& text, std::string& error) {
  const std::string path = RecoveryPathFor(script);
  FileBytes file;
  if (ReadFileBytes(path, file) != ReadFileResult::Ok) {
    error = "cannot read " + path;
    return false;
  }
  std::string named;
  if (const std::string refusal = ParseRecovery(file.view(), named, text); !refusal.empty()) {
    error = refusal;
    return false;
  }
  if (named != ScriptIdentity(script)) {
    error = "it belongs to another script: " + named;
    return false;
  }
  return true;
}

bool RecoveryIsNewer(const std::string& script) {
  std::error_code failed;
  const auto recovery_time = std::filesystem::last_write_time(RecoveryPathFor(script), failed);
  if (failed) return false;
  const auto script_time = std::filesystem::last_write_time(script, failed);
  // When the script's time cannot be read, the result is false too, so a recovery file beside a
  // missing script is never newer.
  return !failed && recovery_time > script_time;
}

bool RemoveRecoveryFile(const std::string& script) {
  std::error_code failed;
  // Removing a missing file reports no error, so this is true whenever no recovery file is left.
  std::filesystem::remove(RecoveryPathFor(script), failed);
  return !failed;
}

}  // namespace velk
