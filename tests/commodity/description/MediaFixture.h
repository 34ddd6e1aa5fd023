#ifndef MEDIAFIXTURE_H
#define MEDIAFIXTURE_H

#include "FakeMarket.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "net/NetWorkProc.h"

#include <QApplication>
#include <QWidget>

// One fake marketplace for the folder, every host pointed at it.
namespace MediaFixture {

inline FakeMarket &market()
{
    static FakeMarket *instance = [] {
        auto *m = new FakeMarket;
        m->start();
        qputenv("TORAVI_SERVER_OVERRIDE", m->baseUrl().toUtf8());
        CommonData::getInstance()->setBasePath();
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

} // namespace MediaFixture

#endif // MEDIAFIXTURE_H
