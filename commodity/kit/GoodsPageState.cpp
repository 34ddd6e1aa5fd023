#include "GoodsPageState.h"

GoodsPageState *GoodsPageState::getInstance()
{
    static GoodsPageState *const state = new GoodsPageState;
    return state;
}

GoodsPageState::GoodsPageState()
    : QObject(nullptr)
{
    qRegisterMetaType<QList<mainCommidityStr>>("QList<mainCommidityStr>");
}
