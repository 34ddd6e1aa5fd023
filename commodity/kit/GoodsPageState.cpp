/*
 * Holds one object, never deleted, with the goods page's navigation entry and filter, and signals
 * when they are set.
 */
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

void GoodsPageState::setNavigationIndex(int index)
{
    if (index == m_navigationIndex)
        return;
    m_navigationIndex = index;
    emit changed();
}

void GoodsPageState::setCondition(const queryConditionStr &condition)
{
    // Not compared with the old filter, so setting an equal one signals too.
    m_condition = condition;
    emit changed();
}
