#ifndef BURPOINTDATAMANAGER_H
#define BURPOINTDATAMANAGER_H

#include <QJsonObject>
#include <QObject>
#include <QString>

// The report entry point of the pages that pass their own page, module and element codes.
// Reports are accepted and dropped: nothing leaves the process.
class BurPointDataManager : public QObject
{
    Q_OBJECT
public:
    // Null once the instance was deleted at process exit.
    static BurPointDataManager *getInstance();

    void clickReportData(const QString &pageId,
                         const QString &modId,
                         const QString &eleId,
                         const QString &pageTitle,
                         const QJsonObject &extra);
    void visitReportData(const QString &pageTitle, const QString &pageId, const QString &pagePath);
    void initCommonInfo();

signals:
    // Heard only inside the process (the pages' tests listen); nothing is kept or sent.
    void clickReported(const QString &pageId,
                       const QString &modId,
                       const QString &eleId,
                       const QString &pageTitle,
                       const QJsonObject &extra);
    void visitReported(const QString &pageTitle, const QString &pageId, const QString &pagePath);

private:
    BurPointDataManager() = default;
    static void destroyAtExit();
};

bool saInitCommonInfo(const QString &appName, const QString &environment);
bool saClickReportData(const QString &pageId,
                       const QString &modId,
                       const QString &eleId,
                       const QString &pageTitle,
                       const QJsonObject &extra);
bool saVisitReportData(const QString &pageTitle, const QString &pageId, const QString &pagePath);

#endif // BURPOINTDATAMANAGER_H
