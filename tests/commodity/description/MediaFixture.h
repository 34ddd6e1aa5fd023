#ifndef MEDIAFIXTURE_H
#define MEDIAFIXTURE_H

#include "FakeMarket.h"
#include "app/CommonMethod.h"
#include "net/NetWorkProc.h"
#include "tests/commodity/data/GoodsRoadFixture.h"

#include <QApplication>
#include <QTextDocument>
#include <QWidget>

// One fake marketplace for the folder, every host pointed at it: the goods road's shop, so
// the save tests can log in and keep local goods.
namespace MediaFixture {

inline FakeMarket &market()
{
    static FakeMarket *instance = [] {
        FakeMarket *m = &GoodsRoad::market();
        NetWorkProc::getInstance();
        CommonMethod::getInstance();
        return m;
    }();
    return *instance;
}

inline bool ready()
{
    return market().isRunning();
}

template<typename Window> Window *visibleWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(w); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// What a label or a tool tip shows of its text: markup is read as rich text unless the format
// says plain.
inline QString shownText(const QString &text, Qt::TextFormat format = Qt::AutoText)
{
    const bool rich
        = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich)
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

} // namespace MediaFixture

#endif // MEDIAFIXTURE_H
