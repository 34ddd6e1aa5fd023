#ifndef HOMEPAGEFACTORY_H
#define HOMEPAGEFACTORY_H

#include <QObject>

class QWidget;
class homepageLink;

// Makes the home page of the merchant's type; until the home page exists, a stand-in page.
class homepageFactory : public QObject
{
    Q_OBJECT
public:
    explicit homepageFactory(QObject *parent = nullptr);

    // The page and its link belong to the caller (the link is a child of the page).
    void getHomepage(QWidget *&page, homepageLink *&link);
};

#endif // HOMEPAGEFACTORY_H
