#include "LeftToolWidgetNew.h"

#include <QHBoxLayout>
#include <QPushButton>

LeftToolWidgetNew::LeftToolWidgetNew(QWidget *parent)
    : CustomWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 0, 0, 0);
    layout->setSpacing(8);
    const struct
    {
        const char *name;
        const char *text;
        const char *tip;
    } buttons[]
        = {{"backBtn", "<", "后退"}, {"forwardBtn", ">", "前进"}, {"refreshBtn", "↻", "刷新"}};
    QPushButton *made[3];
    for (int i = 0; i < 3; ++i) {
        made[i] = new QPushButton(QString::fromUtf8(buttons[i].text), this);
        made[i]->setObjectName(QString::fromLatin1(buttons[i].name));
        made[i]->setToolTip(QString::fromUtf8(buttons[i].tip));
        made[i]->setFlat(true);
        made[i]->setFixedSize(24, 24);
        made[i]->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(made[i]);
    }
    layout->addStretch();
    connect(made[0], &QPushButton::clicked, this, &LeftToolWidgetNew::backMsg);
    connect(made[1], &QPushButton::clicked, this, &LeftToolWidgetNew::forwardMsg);
    connect(made[2], &QPushButton::clicked, this, &LeftToolWidgetNew::refreshMsg);
}
