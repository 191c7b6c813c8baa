#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The clipboard payload on the system clipboard, under the private format
// "KVX_GR_FORMAT" as Qt names a registered Windows clipboard format; other
// platforms carry it as an opaque type of that name, so that copies pass
// between this program's processes there too.

namespace velk {

QString PayloadMimeType();

// Replaces the clipboard's content with the payload.
void PutPayloadOnClipboard(const std::vector<uint8_t>& payload);

// The block the clipboard holds under the format, nothing when it offers
// no such block.
std::optional<QByteArray> PayloadOnClipboard();

}  // namespace velk
