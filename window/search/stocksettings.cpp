// SPDX-License-Identifier: MIT
#include "window/search/stocksettings.h"

#include <string>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMetaType>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include "frontshared/decimalseparator.h"
#include "model/readers/stocklist.h"

namespace veskarn {

namespace {

// Named here once, so the file is the same whatever the application object
// calls itself (tests create none of their own names).
const QString Organisation = QStringLiteral("veskarn");
const QString Application = QStringLiteral("veskarn");
const QString ListKey = QStringLiteral("stock/list");
// Set with every list kept since lists took tolerances, counts and comments;
// a list without it was kept under the rules before, and may read otherwise.
const QString FormatKey = QStringLiteral("stock/format");
const QString Format = QStringLiteral("2");

// A settings file holding one list is a few kilobytes; anything much larger
// is not ours, and is not read into memory at all.
constexpr qint64 MostFileBytes = qint64{256} * 1024;

QSettings OpenSettings()
{
    return {QSettings::NativeFormat, QSettings::UserScope, Organisation, Application};
}

QString Ignored(const QString& why)
{
    return QStringLiteral("Your settings file (%1) was not used: %2 It is left as it is until "
                          "you change the stock list.")
        .arg(TStockSettings::FilePath(), why);
}

}  // namespace

// Where QSettings keeps the file on a freedesktop system, found without
// opening it: a QSettings reads its whole file as it is made, before the
// checks below could refuse it.
QString TStockSettings::FilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1Char('/') + Organisation + QLatin1Char('/') + Application
        + QStringLiteral(".conf");
}

TStockLoad TStockSettings::Load()
{
    m_unusable = false;
    const QFileInfo file(FilePath());
    if (!file.exists())
        return {};
    m_unusable = true;
    if (!file.isFile())
        return {{}, Ignored(QStringLiteral("it is not a file."))};
    if (!file.isReadable())
        return {{}, Ignored(QStringLiteral("it cannot be read."))};
    if (file.size() > MostFileBytes)
        return {{}, Ignored(QStringLiteral("it is too large to be a settings file."))};

    QSettings settings = OpenSettings();
    if (settings.status() != QSettings::NoError)
        return {{}, Ignored(QStringLiteral("it cannot be read as a settings file."))};
    const QVariant value = settings.value(ListKey);
    if (!value.isValid())
        return {{}, Ignored(QStringLiteral("it holds no stock list."))};
    QString list;
    // a list written by hand without quotes reads as its comma-separated parts
    if (value.metaType().id() == QMetaType::QString)
        list = value.toString();
    else if (value.metaType().id() == QMetaType::QStringList)
        list = value.toStringList().join(QStringLiteral(", "));
    else
        return {{}, Ignored(QStringLiteral("its stock list is not text."))};
    if (list.size() > MostListCharacters)
        return {{}, Ignored(QStringLiteral("its stock list is too long."))};
    const std::string text = list.toStdString();
    const bool keptBefore = settings.value(FormatKey).toString() != Format;
    // A list the rules before took is shown as it is with what changed, so
    // that nothing changes in silence; the dialog then says what to mend.
    const QString change =
        keptBefore ? QString::fromStdString(StockListChange(text, DecimalSeparator())) : QString();
    if (!change.isEmpty()) {
        m_unusable = false;
        return {list, change};
    }
    const TStockListParse parse = ParseStockList(text, DecimalSeparator());
    if (!parse.error.empty()) {
        return {{},
                Ignored(QStringLiteral("its stock list is refused: %1")
                            .arg(QString::fromStdString(parse.error)))};
    }
    m_unusable = false;
    return {list, {}};
}

QString TStockSettings::Save(const QString& list)
{
    // Keys Qt made of a damaged file would be written back with the list.
    if (m_unusable) {
        const QFileInfo file(FilePath());
        if (file.exists() && (!file.isFile() || !QFile::remove(file.filePath())))
            return QStringLiteral("The stock list could not be saved: %1 cannot be replaced.")
                .arg(file.filePath());
    }
    QSettings settings = OpenSettings();
    settings.setValue(ListKey, list);
    settings.setValue(FormatKey, Format);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return QStringLiteral("The stock list could not be saved in %1.").arg(FilePath());
    m_unusable = false;
    return {};
}

void TStockSettings::KeepEdited(const QString& list, QString& saved, QLabel& notice)
{
    if (list == saved || list.size() > MostListCharacters)
        return;
    // only a list that reads is kept, and an emptied one is kept empty
    if (!list.trimmed().isEmpty()
        && !ParseStockList(list.toStdString(), DecimalSeparator()).error.empty())
        return;
    const QString refused = Save(list);
    notice.setText(refused);
    notice.setVisible(!refused.isEmpty());
    if (refused.isEmpty())
        saved = list;
}

bool TStockSettings::TakeNewerList(QPlainTextEdit& edit, QString& saved, bool& filling)
{
    if (edit.toPlainText() != saved)
        return false;
    const TStockLoad load = Load();
    if (!load.notice.isEmpty() || load.list == saved)
        return false;
    saved = load.list;
    filling = true;
    edit.setPlainText(load.list);
    filling = false;
    return true;
}

}  // namespace veskarn
