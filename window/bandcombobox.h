// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <QComboBox>
#include <QRect>

class QAbstractItemDelegate;
class QPainter;

namespace veskarn {

// A band picker: a drop-down list without an edit field whose entries, in the
// list and in the closed box alike, are drawn by a handler of the owner.
class TBandComboBox : public QComboBox {
    Q_OBJECT

public:
    // Each entry's colour code lives under this role; the caption is the
    // display text, so screen readers read it.
    static constexpr int CodeRole = Qt::UserRole + 1;
    static constexpr int ItemHeight = 16;
    static constexpr int DropDownCount = 12;

    enum TOwnerDrawFlag {
        odSelected = 0x1,
        odFocus = 0x2,
        odComboBoxEdit = 0x4,  // the closed box, not an entry of the list
    };
    Q_DECLARE_FLAGS(TOwnerDrawState, TOwnerDrawFlag)

    using TDrawItemEvent = std::function<void(TBandComboBox* Control, int Index, const QRect& Rect,
                                              TOwnerDrawState State)>;

    explicit TBandComboBox(QWidget* parent = nullptr);

    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    void AddItem(const QString& caption, int code);
    // The code of the entry at index, -1 where there is none.
    int Code(int index) const;

    // Draws one entry in Rect on Canvas(). Without a handler the caption alone is drawn.
    TDrawItemEvent OnDrawItem;

    // The painter of the draw in progress, null outside one. Before each
    // handler call it holds the picker's font, the background (or, for a
    // selected entry, the highlight) as its brush and the text (or
    // highlight-text) colour as its pen.
    QPainter* Canvas() const { return m_canvas; }

    // The delegate that draws the list's entries through OnDrawItem; made
    // when the list first opens.
    QAbstractItemDelegate* OwnerDrawDelegate();
    void showPopup() override;

    // Where the closed box shows its entry: one entry's height, centred in
    // the style's edit field.
    QRect EditRect() const;

    // Prepares the canvas, runs the handler for one entry and draws the focus
    // rectangle; the list's delegate and the closed box both come here.
    void DrawItem(QPainter& painter, const QPalette& palette, int index, const QRect& rect,
                  TOwnerDrawState state);

signals:
    // Raised when the user changes the selection with the mouse, the keyboard
    // or the wheel; never when the program sets it.
    void Change();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_tag = 0;
    QPainter* m_canvas = nullptr;
    QAbstractItemDelegate* m_delegate = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TBandComboBox::TOwnerDrawState)

}  // namespace veskarn
