#ifndef COMMODITYIMPORTWINDOW_H
#define COMMODITYIMPORTWINDOW_H

#include "widgets/BasicTipsWidget.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QUrl>

class FileDropComponent;
class HttpUploadManager;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

// "商品导入": the template of a fourth-level category, the folder of the templates, and the
// upload of a filled-in .xls file into the server's import queue.
class CommodityImportWindow : public BasicTipsWidget
{
    Q_OBJECT
public:
    static constexpr qint64 MaxFileBytes = 3145728;

    explicit CommodityImportWindow(const QString &name, QWidget *parent = nullptr);
    ~CommodityImportWindow() override;

    void switchCurWidget(QWidget *page);
    void setProgressValue(int value, int total);

    QWidget *currentPage() const { return m_current; }
    QWidget *dropPage() const { return m_dropPage; }
    QWidget *messagePage() const { return m_messagePage; }
    QWidget *progressPage() const { return m_progressPage; }
    QString savedTemplatePath() const { return m_savedTemplate; }
    // The download folder of the preferences, where the exports go too; created when missing.
    static QString templateFolder();
    // The file name of a Content-Disposition value, reduced to one safe name ("temp" without).
    static QString templateFileName(const QString &contentDisposition);

public slots:
    void onSaveWindow() override;

private slots:
    void onDownTmpBtn();
    void onOpenFolder();
    void onDropFileName(QString path);
    void onUploadError();
    void onUploadFinished(QString fileName, QByteArray result);
    void onUploadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void onTipLabelClicked(QString link);

private:
    void init();
    void addDropWidget();
    void addTipWidget();
    void addProgressWidget();
    void showMessage(const QString &text);
    void toast(const QString &text, bool success);
    void templateDownloaded(const QByteArray &data, const QString &file_name);
    void showTemplateWait(bool waiting);
    void
    sendFile(const QString &path, const QByteArray &content, const QSet<QString> &listedBefore);
    // name: the file name the import is listed under.
    void showQueued(const QString &path,
                    const QString &name,
                    const QString &fileId,
                    const QString &text);
    void loadCategories();
    void askForCategories();

    QWidget *m_current = nullptr;
    QWidget *m_dropPage = nullptr;
    QWidget *m_messagePage = nullptr;
    QWidget *m_progressPage = nullptr;
    QComboBox *m_category = nullptr;
    QPushButton *m_templateBtn = nullptr;
    QPushButton *m_folderBtn = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_progressLabel = nullptr;
    QLabel *m_percent = nullptr;
    QProgressBar *m_progress = nullptr;
    FileDropComponent *m_drop = nullptr;
    HttpUploadManager *m_upload = nullptr;
    QString m_savedTemplate;
    bool m_templateWaiting = false;
    // The upload under way: it may reach the server even when no answer comes.
    bool m_sending = false;
    QString m_sendingPath;
    QString m_sendingName;
    QByteArray m_sendingContent; // size and hash of the bytes sent
    QSet<QString> m_listedBefore;
    // The latest read of the import list; an older answer is dropped.
    quint64 m_round = 0;
};

#endif // COMMODITYIMPORTWINDOW_H
