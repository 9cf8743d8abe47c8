/*
 * Turns stacks of SVG icon templates into Qt pixmaps and icons. iconPixmap does the drawing;
 * layeredIcon wraps the same layers in an icon engine that calls it when a view wants a size, and
 * pointerPixmap calls it at a fixed size. Two caches save work: the engine keeps pictures by size
 * and state, and PointerIcons keeps one icon per pointer handle, so the engine's pictures survive
 * between lookups.
 */
#include "platform/qt/icons.h"

#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"
#include "platform/pm/resources.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace qtdriver {

namespace {

// Draws the layers at the size asked for and keeps each picture: views ask again on every
// repaint.
class LayeredIconEngine : public QIconEngine {
public:
  explicit LayeredIconEngine(IconLayers layers) : layers_(std::move(layers)) {}

  QIconEngine* clone() const override { return new LayeredIconEngine(*this); }
  QString key() const override { return QStringLiteral("ClasswrightLayers"); }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    int side = std::min(size.width(), size.height());
    return QSize(side, side);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    int side = std::min(size.width(), size.height());
    if (side <= 0) return QPixmap();
    bool open = state == QIcon::On;
    bool disabled = mode == QIcon::Disabled;
    // A new key gets a null pixmap, which marks the picture as still to be drawn. Modes other than
    // Disabled share one entry, so a selected icon looks like a normal one.
    QPixmap& kept = drawn_[std::make_tuple(side, open, disabled)];
    if (kept.isNull()) {
      kept = iconPixmap(layers_, side, open);
      if (disabled) {
        QStyleOption option;
        option.palette = QApplication::palette();
        kept = QApplication::style()->generatedIconPixmap(mode, kept, &option);
      }
    }
    return kept;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
             QIcon::State state) override {
    // The picture is asked for in device pixels: a 24 by 16 rectangle at scale 2 asks for 48 by
    // 32, gets a 32 pixel square, and shows it as 16 by 16.
    qreal scale = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap picture = pixmap(rect.size() * scale, mode, state);
    // picture is a copy, so the kept pixmap stays at ratio 1 for the next caller.
    picture.setDevicePixelRatio(scale);
    QSize shown = picture.size() / scale;
    QPoint at = rect.center() - QPoint(shown.width() / 2, shown.height() / 2);
    painter->drawPixmap(QRect(at, shown), picture);
  }

private:
  IconLayers layers_;
  std::map<std::tuple<int, bool, bool>, QPixmap> drawn_;  // by side, open, disabled
};

}  // namespace

QPixmap iconPixmap(const IconLayers& layers, int size, bool open) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const IconTemplate* layer : layers) {
    if (layer == nullptr) continue;
    PCSZ svg = open && layer->openSvg != nullptr ? layer->openSvg : layer->svg;
    if (svg == nullptr) continue;
    QSvgRenderer renderer{QByteArray(svg)};
    renderer.render(&painter, QRectF(0, 0, size, size));
  }
  // Painting must end before the image is converted.
  painter.end();
  return QPixmap::fromImage(image);
}

QIcon layeredIcon(const IconLayers& layers) { return QIcon(new LayeredIconEngine(layers)); }

QPixmap pointerPixmap(const pm::PointerShape& shape) {
  IconLayers layers{shape.icon};
  layers.insert(layers.end(), shape.overlays.begin(), shape.overlays.end());
  return iconPixmap(layers, 32);
}

QIcon PointerIcons::icon(HPOINTER pointer, const QIcon& fallback) {
  // The pointer is asked each time: a destroyed pointer shows the fallback.
  const IconTemplate* icon = pointer != 0 ? PmQueryPointerIcon(pointer) : nullptr;
  if (icon == nullptr) return fallback;
  IconLayers layers{icon};
  for (const IconTemplate* overlay : PmQueryPointerOverlays(pointer)) layers.push_back(overlay);
  Drawn& drawn = drawn_[pointer];
  // Compares template addresses. A new entry has no layers while the list here holds at least the
  // icon, so the first lookup builds the icon; later ones rebuild it when the pointer shows
  // something else.
  if (drawn.from != layers) {
    drawn.from = layers;
    drawn.icon = layeredIcon(layers);
  }
  return drawn.icon;
}

}  // namespace qtdriver
