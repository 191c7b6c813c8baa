// A DBC file as the CAN channel list's import reads it: the reader, then
// every signal imported into the list of each bus. Each imported channel's
// statement must read back, through the list's own reader, as the same
// statement: an import that wrote a line the project cannot read again would
// lose the channel at the next Open.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "can/channel_list.h"
#include "can/dbc_import.h"
#include "can/dbc_reader.h"

namespace {

void ExpectLinesReadBack(size_t bus, const velk::CanChannelList& list) {
  std::vector<std::string> text;
  for (const velk::CanListEntry& entry : list.entries) text.push_back(velk::CanChannelLine(bus, entry) + ";");
  text.push_back("END;");
  const velk::CanChannelList read = velk::ReadCanChannels(text, bus);
  if (read.entries.size() != list.entries.size()) {
    std::fprintf(stderr, "%zu imported channels read back as %zu\n", list.entries.size(), read.entries.size());
    std::abort();
  }
  for (size_t i = 0; i < read.entries.size(); ++i) {
    if (velk::CanChannelLine(bus, read.entries[i]) + ";" == text[i]) continue;
    std::fprintf(stderr, "imported %s\nread back %s\n", text[i].c_str(), velk::CanChannelLine(bus, read.entries[i]).c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream diagnostics;
  const velk::DbcDatabase dbc = velk::ReadDbc(in, diagnostics);
  const std::vector<bool> ticked(dbc.signals.size(), true);
  for (size_t bus : {size_t{0}, size_t{1}}) {
    velk::CanChannelList list{.bus = bus, .entries = {}};
    velk::ImportDbcSignals(list, dbc, ticked, diagnostics);
    ExpectLinesReadBack(bus, list);
  }
  return 0;
}
