#ifndef COMMONMETHOD_H
#define COMMONMETHOD_H

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QMetaType>
#include <QNetworkRequest>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

class QNetworkReply;
class QThread;
class QWebEnginePage;
class QWidget;

// The kind of tab page the main window opens; PageWeb carries its URL as the text.
enum pageType {
    PageHome = 0,
    PageCommodity = 1,
    PageTrade = 2,
    PageAppCenter = 3,
    PageImportRecord = 4,
    PageExportRecord = 5,
    PageWeb = 6,
    PageWaybillTemplate = 7,
    PageDownload = 8,
};
Q_DECLARE_METATYPE(pageType)

// The process-wide helper: the two worker threads, the road of every request to the HTTP client,
// tab-page requests and small helpers for settings files, folders, styles and notice links.
class CommonMethod : public QObject
{
    Q_OBJECT
public:
    static CommonMethod *getInstance();

    static QThread *getLogicThread();
    static QThread *getDatabaseThread();

    // Keyed road, GUI thread only: sends at once and returns the key of the reply.
    QString sendReq(const QString &url);
    QString postReq(const QString &url, const QByteArray &body);

    void initSettings();
    void initSupplier();
    // Moves the instant-messaging client off its old "vmmq_4" folders.
    void setMireloDir();
    QString mireloDir();
    // The instant-messaging client's launcher file under the home folder.
    static QString mireloLauncherFile();

    static QSettings::Status getConfig(QVariant &value,
                                       const QString &file,
                                       const QString &key,
                                       QSettings::Format format = QSettings::IniFormat,
                                       const QString &defaultValue = QString());
    static QSettings::Status setConfig(const QString &file,
                                       const QString &key,
                                       const QString &value,
                                       QSettings::Format format = QSettings::IniFormat);

    QString createCustomPath(const QStringList &names, const QString &base = QString());
    static QString createCustomPathS(const QStringList &names, const QString &base = QString());
    static bool
    copyFileS(const QString &targetDir, const QString &sourceFile, const QString &targetName);
    static bool
    copyFile(const QString &targetDir, const QString &sourceFile, const QString &targetName);
    static QString getDataBaisicPath();
    void loadStyleSheet(QWidget *widget, const QString &styleName);

    QString keysealStr(const QString &publicKey, const QString &text);

    bool isShopShow();
    // An https page of the platform's own hosts, or of the configured loopback test server.
    static bool isPlatformUrl(const QUrl &url);
    int getUserType(const QString &typeCode);
    int mainpageOpProc(QString &text);
    int getMainpageOp(QString &text);

    bool checkUrlValidty(const QUrl &url);
    bool checkUrlValidty(const QByteArray &data, const QString &digest);
    // The inner page of a signed notice link, or empty when the link is unsigned or foreign.
    QString getAnounceUrl(QString &link);

    QString transColorHexToRgba(const QString &color, const QString &alpha);
    int hexToInt(const QString &hex);

    void initMsgTypeCode() { }
    void addMireloJs(const QUrl &url, QWebEnginePage *page)
    {
        Q_UNUSED(url)
        Q_UNUSED(page)
    }

signals:
    void HttpGet(QNetworkRequest request, bool is_ret_status = false);
    void HttpPost(QNetworkRequest request, QByteArray byte_array, bool is_ret_status = false);
    void runMirelo();
    void uploadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void addTabPage(pageType page_type, QString text);

public slots:
    // Routed road: reached from the logic thread through queued connections.
    void sendData(QString url);
    void postData(QString url, QByteArray data);
    void postFormData(QString url, QByteArray data);
    void postFile(QString url, QString file_name);
    void netUploadReply(QNetworkReply *reply);
    void netDownloadReply(QNetworkReply *reply);
    void addNewTabPage(QString page_title, QString url);
    void addNewTabPage(pageType page_type, QString text);

public:
    // The name a web address was opened under (a menu entry's or an app's), once; else empty.
    QString takeWebTabName(const QString &url);

private:
    CommonMethod();

    QMap<QString, int> m_supplierTypes;
    // Names given with web addresses to open, until the tab for the address takes its name.
    QHash<QString, QString> m_webTabNames;
    QMap<QString, QString> m_pageTexts;
};

#endif // COMMONMETHOD_H
