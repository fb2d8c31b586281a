// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <QComboBox>
#include <QElapsedTimer>
#include <QRect>
#include <QString>

class QAbstractItemDelegate;
class QKeyEvent;
class QPainter;

namespace veskarn {

// A colour's name from the colour table, as the pickers' captions end it.
QString ColourText(int code);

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
    // Whether the list is dropped down now.
    bool ListOpen() const;

    // The entry holding colour code, -1 where the picker has none.
    int IndexOfCode(int code) const;
    // The name of an entry's colour, as its caption ends: "Yellow", "None".
    QString ColourName(int index) const;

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
    void keyPressEvent(QKeyEvent* event) override;
    // left to the window, whose context menu serves the pickers too
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Type-ahead: the entry that the typed text, added to what was typed
    // just before, selects when searching from row on. Returns false for a
    // key that is not type-ahead's (it then goes to the list's own search,
    // as "[" does); target is -1 where nothing matches.
    bool TypeAhead(const QString& text, int row, int& target);
    // The same for a key press, closed or in the open list; keys held with
    // Ctrl or Alt are never type-ahead.
    bool TypeAheadKey(const QKeyEvent& key, int row, int& target);

    int m_tag = 0;
    QString m_typed;
    QElapsedTimer m_typedTime;
    bool m_listWatched = false;
    QPainter* m_canvas = nullptr;
    QAbstractItemDelegate* m_delegate = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TBandComboBox::TOwnerDrawState)

}  // namespace veskarn
