// The settings notebook as a person knows it: the page in the middle with the binding at its
// left edge (spiral rings with BKS_SPIRALBIND, else a solid spine), the major tabs at the
// right edge, the pages behind at the bottom right, and below the page the status line and
// the page arrows that reach the minor pages. A tab or an arrow turns the page through the
// input API, and so do Alt with a tab's mnemonic letter and Alt+Page Up / Page Down; the
// core creates a page's window when it is first turned to. The notebook of a window (a
// settings notebook) gives its page all the room the window has beyond the binding, tabs and
// status line, and a page's dialog keeps its size at the top left of the page.
#pragma once

#include "platform/qt/mirror.h"

#include <QShortcut>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <utility>
#include <vector>

namespace qtdriver {

class NotebookWidget : public QWidget {
  Q_OBJECT

public:
  struct Page {
    QString tab;     // with "&" before the mnemonic letter; empty for no tab
    QString status;  // shown when statusOn
    bool major = false;
    bool statusOn = false;
  };

  NotebookWidget(QtDriver& driver, HWND hwnd, QWidget* parent);

  // What the notebook shows: its pages, the current one (-1 for none) and its style bits.
  void show(std::vector<Page> pages, int current, ULONG style);
  // The least size of the page area, the size of the pages' dialogs; the notebook takes the
  // room for its binding, tabs and status line around it.
  void setPageSize(QSize size);
  QSize pageSize() const { return pageSize_; }
  // Whether the page takes the room the widget has beyond its size hint (a notebook that
  // fills a window) or keeps the pages' size (a notebook within a dialog).
  void setPageFills(bool fills);
  QWidget* pageArea() const { return pageArea_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // Where the tab of a page is, and the text of the status line (for tests).
  QRect tabRect(int page) const;
  QString statusText() const;
  QToolButton* nextArrow() const { return next_; }
  QToolButton* previousArrow() const { return previous_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  int bindingWidth() const;
  int tabWidth() const;
  int tabHeight() const;
  int statusHeight() const;
  // The page area at the given size, and at the size the widget gives it.
  QRect pageRect(QSize page) const;
  QRect pageRect() const;
  void turnTo(int index);
  void layoutChildren();
  void showMnemonics();

  QtDriver& driver_;
  HWND hwnd_;
  QWidget* pageArea_;
  QToolButton* previous_;
  QToolButton* next_;
  std::vector<QShortcut*> mnemonics_;  // Alt and a tab's letter turn to its page
  std::vector<std::pair<int, QKeySequence>> mnemonicKeys_;
  std::vector<Page> pages_;
  int current_ = -1;
  ULONG style_ = 0;
  QSize pageSize_{400, 300};
  bool pageFills_ = false;
};

std::unique_ptr<Mirror> makeNotebookMirror(QtDriver& driver, const pm::Window& w, QWidget* parent);

}  // namespace qtdriver
