/*
 * Builds four child buttons from a table of object names, labels and icons, stacked without gaps.
 * Nothing is connected here; the object names tell the buttons apart.
 */
#include "LoginStatusView.h"

#include "widgets/WidgetResources.h"

#include <QPushButton>

LoginStatusView::LoginStatusView(QWidget *parent)
    : QWidget(parent)
{
    WidgetResources::ensureLoaded();
    setObjectName(QStringLiteral("LoginStatusView"));
    setWindowTitle(QStringLiteral("Form"));
    resize(80, 120);
    const struct
    {
        const char *name;
        const char *text;
        const char *icon;
    } rows[] = {{"pushButton_online", "在线", ":/res_main/d_01.png"},
                {"pushButton_busy", "忙碌", ":/res_main/d_02.png"},
                {"pushButton_left", "离开", ":/res_main/d_03.png"},
                {"pushButton_hide", "隐身", ":/res_main/d_04.png"}};
    int y = 0;
    for (const auto &row : rows) {
        // The labels are not ASCII, so their bytes are read as UTF-8; this widget owns the button
        // as its parent.
        auto *button = new QPushButton(QString::fromUtf8(row.text), this);
        button->setObjectName(QLatin1String(row.name));
        button->setGeometry(0, y, 80, 30);
        button->setIcon(QIcon(QLatin1String(row.icon)));
        // Four rows of 30 fill the 120 pixels set above, so another row needs a larger height.
        y += 30;
    }
}

LoginStatusView::~LoginStatusView() = default;
