#pragma once
// Window pictures in tests: a picture put into the image folder of the program root
// (MELVORK_HOME) for a window, and whether a window shows one as its background.
#include "platform/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace melvork::test {

// A small picture at <root>/image/<window>/image1.jpg.
inline void makeWindowPicture(const QString &window)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(windowPicturePath(window)).path()));
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    ASSERT_TRUE(img.save(windowPicturePath(window), "JPG"));
}

inline void removeWindowPicture(const QString &window)
{
    QFile::remove(windowPicturePath(window));
}

// The background picture a window shows (loadBackgroundPicture), or null: a widget of the
// window's own, or of the page of a window larger than its screen, which holds its widgets.
inline QLabel *windowPicture(const QWidget *w)
{
    if (const auto *page = w->findChild<QWidget *>(QStringLiteral("screenFitPage")))
        w = page;
    return w->findChild<QLabel *>(QStringLiteral("backgroundPicture"), Qt::FindDirectChildrenOnly);
}

} // namespace melvork::test
