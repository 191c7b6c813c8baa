/*
 * Puts the editor's payload on the system clipboard and reads it back, always under the one MIME
 * type that PayloadMimeType builds.
 */
#include "editor/clipboard_mime.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "editing/clipboard_payload.h"

namespace velk {

QString PayloadMimeType() {
  return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QString::fromUtf8(kClipboardFormat));
}

void PutPayloadOnClipboard(const std::vector<uint8_t>& payload) {
  // setMimeData gives the clipboard ownership of this object, so it is not deleted here.
  auto* data = new QMimeData;
  data->setData(PayloadMimeType(), QByteArray(reinterpret_cast<const char*>(payload.data()),
                                              static_cast<qsizetype>(payload.size())));
  QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<QByteArray> PayloadOnClipboard() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // The clipboard may hold no data at all, or data in another format; either way there is nothing
  // to paste.
  if (!data || !data->hasFormat(PayloadMimeType())) return std::nullopt;
  return data->data(PayloadMimeType());
}

}  // namespace velk
