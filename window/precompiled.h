// SPDX-License-Identifier: MIT
// The Qt and standard headers that most of the window's units and of the
// tests read, compiled once per build rather than once per unit: parsing
// them was most of the compiler's time on each of those units. The build
// includes this itself (CMake's precompiled headers); no source includes it,
// and every source still includes what it uses, as clang-tidy, which reads
// the sources without it, makes sure.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPainter>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
