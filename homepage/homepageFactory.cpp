#include "homepageFactory.h"

#include "homepageLink.h"

#include <QLabel>
#include <QVBoxLayout>

homepageFactory::homepageFactory(QObject *parent)
    : QObject(parent)
{ }

void homepageFactory::getHomepage(QWidget *&page, homepageLink *&link)
{
    page = new QWidget;
    page->setObjectName(QStringLiteral("homepage"));
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(QStringLiteral("主页"), page);
    label->setObjectName(QStringLiteral("homepageLabel"));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    link = new homepageLink(page);
}
