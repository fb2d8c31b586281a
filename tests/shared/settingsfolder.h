// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "window/search/stocksettings.h"

namespace veskarn::tests {

// The settings live in a folder of the test's own, never the user's; it is
// removed when the test ends.
inline QTemporaryDir& SettingsFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// Points the settings at the test's own folder. Call it from the test
// class's static initMain(), before the application object: QSettings takes
// its folders once.
inline void UseOwnSettingsFolder()
{
    qputenv("XDG_CONFIG_HOME", SettingsFolder().path().toLocal8Bit());
}

// The settings file, written with exactly these bytes.
inline void WriteSettings(const QByteArray& bytes)
{
    const QString path = TStockSettings::FilePath();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace veskarn::tests
