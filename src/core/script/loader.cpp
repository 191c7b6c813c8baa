/*
 * Loads a script into the model one line at a time. LoadScript reads the file and hands its bytes
 * to LoadScriptText, which cuts them at line feeds and passes each line to LoadLine until END, an
 * error or the end of the bytes. Each line is split into statement and comment, checked for length
 * and a closing semicolon, logged and given to ParseStatement. Every stop writes its code, line
 * and reason into the optional LoadReport through Fail, with a matching line in the log.
 */
#include "script/loader.h"

#include <string_view>

#include "model/project.h"
#include "script/lexical.h"
#include "script/parse_statement.h"
#include "script/read_file.h"

namespace velk {
namespace {

// Fills the report only when the caller asked for one; the code is returned either way, so callers
// can end with return Fail(...).
int Fail(LoadReport* report, int code, int line, std::string reason) {
  if (report) *report = LoadReport{line, std::move(reason)};
  return code;
}

// The statement of a rejected line, cut to what a line may hold, for the log.
std::string_view Shown(std::string_view statement) { return statement.substr(0, kMaxLineBytes); }

int RefuseLongLine(Project& project, LoadReport* report, int line, std::string_view statement,
                   const char* what) {
  project.log.AppendLog("Logic Error synt 4! STR = ");
  project.log.AppendLog(Shown(statement));
  return Fail(report, kLoadRejected, line,
              std::string(what) + " longer than " + std::to_string(kMaxLineBytes) + " bytes");
}

// One line of the script: 0 to go on, else the result code that ends the load.
// END is reported as kLoadOk with `ended` set.
int LoadLine(Project& project, std::string_view text, int line, LoadReport* report, bool& ended) {
  // Cleared first so that a line refused for its length leaves no comment from an earlier line
  // behind.
  project.current_comment.clear();
  LexedLine lexed = ApplyLexicalRules(text);
  if (lexed.statement.size() > kMaxLineBytes) return RefuseLongLine(project, report, line, lexed.statement, "line");
  if (lexed.comment.size() > kMaxLineBytes) return RefuseLongLine(project, report, line, lexed.statement, "comment");
  project.current_comment = lexed.comment;
  // A blank or comment-only line loads nothing and lets the load go on.
  if (lexed.statement.empty()) return kLoadOk;
  if (lexed.statement.back() != ';') {
    project.log.AppendLog("Logic_read Error 5! no ;");
    return Fail(report, kLoadNoSemicolon, line, "Logic_read Error 5! no ;");
  }
  lexed.statement.pop_back();
  if (lexed.statement == "END") {
    ended = true;
    return kLoadOk;
  }
  project.log.AppendLog(lexed.statement);
  // Kept so that only a message the parser set for this statement is added to the reason, not one
  // left from an earlier line.
  const std::string message_before = project.parser_message;
  if (ParseStatement(project, lexed.statement) == 0) return kLoadOk;
  project.log.AppendLog("Logic Error synt 4! STR = ");
  project.log.AppendLog(lexed.statement);
  std::string reason = "Logic Error synt 4! STR = " + lexed.statement;
  if (project.parser_message != message_before && !project.parser_message.empty())
    reason += " (" + project.parser_message + ")";
  return Fail(report, kLoadRejected, line, std::move(reason));
}

}  // namespace

int LoadScript(Project& project, const std::string& path, LoadReport* report) {
  FileBytes file;
  const ReadFileResult opened = ReadFileBytes(path, file);
  if (opened == ReadFileResult::NoFile) {
    project.log.AppendLog("нет файла");
    return Fail(report, kLoadNoFile, 0, "нет файла");
  }
  if (opened == ReadFileResult::NoMemory) {
    project.log.AppendLog("нет памяти");
    return Fail(report, kLoadNoMemory, 0, "нет памяти");
  }
  return LoadScriptText(project, file.view(), report);
}

int LoadScriptText(Project& project, std::string_view bytes, LoadReport* report) {
  if (bytes.empty()) {
    project.log.AppendLog("файл не прочитан");
    return Fail(report, kLoadOk, 0, "файл не прочитан");
  }
  project.log.AppendLog("Размер файла:" + std::to_string(bytes.size()));

  // A first byte of 0xEF is taken as the start of a three-byte byte-order mark, and all three
  // bytes are skipped.
  size_t position = static_cast<unsigned char>(bytes[0]) == 0xEF ? 3 : 0;
  int line = 0;
  while (position < bytes.size()) {
    const size_t feed = bytes.find('\n', position);
    const size_t stop = feed == std::string_view::npos ? bytes.size() : feed;
    ++line;
    bool ended = false;
    const int code = LoadLine(project, bytes.substr(position, stop - position), line, report, ended);
    if (code != kLoadOk || ended) return code;
    // Steps past the line feed; on a last line without one this passes the end and stops the loop.
    position = stop + 1;
  }
  return Fail(report, kLoadNoFile, 0, "no END line");
}

}  // namespace velk
