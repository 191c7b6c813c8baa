/*
 * Renders colour words by filling with the repeated backdrop, then compositing the colour's
 * channels over it with opacity as alpha. PaintSwatch renders at the backdrop's own 26 × 26 and
 * scales that into the target.
 */
#include "assets/colour_swatch.h"

#include <QPainter>

#include "assets/colour_backdrop.h"
#include "editing/palette_edits.h"

namespace velk {

QImage ColourOverBackdrop(QSize size, uint32_t colour) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(image.rect(), QBrush(ColourBackdrop()));  // a texture brush repeats it
  const ColourChannels channels = ColourChannelsOf(colour);
  painter.fillRect(image.rect(), QColor(channels.red, channels.green, channels.blue, channels.opacity));
  return image;
}

void PaintSwatch(QPainter& painter, const QRect& target, uint32_t colour) {
  // Rendering at backdrop size and then scaling keeps the checker proportions at any target size.
  // save and restore keep the smooth-transform hint off the caller's painter.
  const QImage swatch = ColourOverBackdrop(ColourBackdrop().size(), colour);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, swatch);
  painter.restore();
}

}  // namespace velk
