// A group box as the platform draws it: the title at the top left and the frame's top line
// through the middle of the title, whatever the style does with its own group boxes (some
// put the whole frame below the title). The controls inside a group box are placed by the
// template to clear that line, so the box's inside is what lies within the frame.
#pragma once

#include <QGroupBox>

namespace qtdriver {

class GroupBox : public QGroupBox {
public:
  using QGroupBox::QGroupBox;

  // Where the title is drawn (empty without a title), and the inside of the frame.
  QRect titleRect() const;
  QRect insideRect() const;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // The frame's rectangle: its top line halfway down the title.
  QRect frameRect() const;
};

}  // namespace qtdriver
