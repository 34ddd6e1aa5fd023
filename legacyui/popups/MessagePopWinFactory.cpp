/*
 * Picks the layout of a pop-up body by exact, case-sensitive template name. Both methods create
 * the same widget class and differ only in the layout constant they pass; the fourth template
 * exists for task pop-ups alone. Callers must handle null for other names.
 */
#include "legacyui/popups/MessagePopWinFactory.h"

#include "legacyui/popups/MsgPopupTmpl_1.h"

QWidget *MessagePopWinFactory::getMessageTrayPopWindow(QWidget *parent, const QString &name)
{
    if (name == QLatin1String("templ_1"))
        return new MsgPopupTmpl_1(TrayTmpl_1, parent);
    if (name == QLatin1String("templ_2"))
        return new MsgPopupTmpl_1(TrayTmpl_2, parent);
    if (name == QLatin1String("templ_3"))
        return new MsgPopupTmpl_1(TrayTmpl_3, parent);
    return nullptr;
}

QWidget *MessagePopWinFactory::getMessageTaskPopWindow(QWidget *parent, const QString &name)
{
    if (name == QLatin1String("templ_1"))
        return new MsgPopupTmpl_1(TaskTmpl_1, parent);
    if (name == QLatin1String("templ_2"))
        return new MsgPopupTmpl_1(TaskTmpl_2, parent);
    if (name == QLatin1String("templ_3"))
        return new MsgPopupTmpl_1(TaskTmpl_3, parent);
    if (name == QLatin1String("templ_4"))
        return new MsgPopupTmpl_1(TaskTmpl_4, parent);
    return nullptr;
}
