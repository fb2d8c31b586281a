// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include <QObject>
#include <QPlainTextEdit>
#include <QString>

#include "model/readers/stocklist.h"

class QMimeData;
class QTimer;

namespace veskarn {

class TStockSettings;

// The user's one stock list while the program runs: every field that edits
// it and every command that reads it holds this same list, so that the last
// edit wins and nothing typed in one place is lost in another. It is read
// from the settings when first wanted and kept there a moment after each
// edit, as typed: a list with a bad entry is kept whole, with its notice.
class TStockList : public QObject {
    Q_OBJECT

public:
    // The list of the window (or of the application, for a dialog without
    // one), made and read from the settings when first asked for.
    static TStockList& Of(QObject* window);

    ~TStockList() override;

    // The list as the user last wrote it.
    const QString& Text() const { return m_text; }
    // Why the kept list was not read, why it does not read, or why it could
    // not be kept; empty when all is well.
    const QString& Notice() const { return m_notice; }
    // The entries, or why the list is refused; a list over the length kept
    // is refused without being read. An empty list is a list of no parts.
    TStockListParse Read() const;

    // The user's edit: shown at once in every field, kept a moment later.
    void Edit(const QString& text);
    // Keeps an edit still waiting to be kept.
    void KeepNow();

    // The longest list, in characters: 1,000 entries with room for their
    // units, tolerances, counts and separators.
    static int MostCharacters();

signals:
    // The text or the notice changed.
    void changed();

private:
    explicit TStockList(QObject* parent);

    std::unique_ptr<TStockSettings> m_settings;
    QString m_text;
    QString m_notice;
    QTimer* m_keepTimer = nullptr;
    bool m_waiting = false;  // an edit is not kept yet
};

// A field that edits the window's stock list. A paste that would make the
// list longer than it may be is refused before it is read into the field.
class TStockField : public QPlainTextEdit {
    Q_OBJECT

public:
    TStockField(TStockList& list, QWidget* parent);

signals:
    // The user changed the list here.
    void edited();
    // A paste was refused; reason says why.
    void refused(const QString& reason);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Show();

    TStockList& m_list;
    bool m_showing = false;
};

}  // namespace veskarn
