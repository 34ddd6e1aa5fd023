#ifndef HOMEPAGEFACTORY_H
#define HOMEPAGEFACTORY_H

#include <QObject>
#include <QString>

class QWidget;
class homepageLink;

// Builds, once, the home page of the logged-in account: a web home page (account centre or
// trade centre), the basic native home page or the custom-type one, with the link through
// which the main window asks it to reload. Page and link belong to the caller.
class homepageFactory : public QObject
{
    Q_OBJECT
public:
    explicit homepageFactory(QObject *parent = nullptr);

    void getHomepage(QWidget *&page, homepageLink *&link);

    static QString getUnsettleUrl();
    static QString getKvrUrl();

private:
    QWidget *buildWebHomepage(const QString &address);

    QWidget *m_webContainer = nullptr;
    homepageLink *m_link = nullptr;
    QWidget *m_homepage = nullptr;
};

#endif // HOMEPAGEFACTORY_H
