#ifndef COMMODITYCHOOSEPHOTO_H
#define COMMODITYCHOOSEPHOTO_H

#include "net/KeyedAnswer.h"
#include "widgets/BasicWindow.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QModelIndex>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVector>

class HttpUploadManager;
class PhotoDisplay;
class PhotoDropComponent;
class QClickLabel;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class SearchLineLeft;

struct PhotoFileData
{
    QString picPixel, classifysCode, picUrl, picSuffix, fileCode, imgType, isBan, picType, appCode,
        fileName, picSize, classifyName;
};

struct photoCategoryListStr
{
    QString classifysCode;
    QString parentClassifysCode;
    QString name;
    bool open = false;
    QVector<photoCategoryListStr> childrenList;
};

// The picture picker "选择图片": the shop's picture space (tree, filters, pages of 20) and
// local pictures uploaded into it. exec() answers 1 when "确定" was pressed.
class CommodityChoosePhoto : public BasicWindow
{
    Q_OBJECT
public:
    CommodityChoosePhoto(const QString &windowName, QWidget *parent = nullptr);

    static constexpr int MaxRestarts = 3;
    static constexpr int RestartDelayMs = 500; // doubled for every further restart
    static constexpr qint64 MaxUploadBytes = 2 * 1024 * 1024;
    static const QString folderPicture;

    // Test and opener access to the parts of the form.
    QListWidget *listWidget() const { return m_listWidget; }
    QTreeWidget *treeWidget() const { return m_treeWidget; }
    PhotoDropComponent *dropArea() const { return m_dropArea; }
    QLabel *tipLabel() const { return m_tipLabel; }
    QLabel *failLabel() const { return m_failLabel; }
    QLabel *busyLabel() const { return m_busyLabel; }
    QStackedWidget *localStack() const { return m_localStack; }
    const QVector<PhotoDisplay *> &tiles() const { return m_photoDisplayList; }
    int selectedIndex() const { return m_selectedIndex; }

signals:
    void cancelBtnPushed();

public slots:
    QString getPhotoUrl() const { return m_photoUrl; }
    void setPhotoUrl(const QString &url) { m_photoUrl = url; }

    void on_treeWidgetClicked(QTreeWidgetItem *item, int column);
    void setTreeWidgetFrame(QModelIndex index);
    void onphotoClassifyComboBox(int index);
    void onphotoSizeComboBox(int index);
    void onsortComboBox(int index);
    void on_searchpushButton_clicked();
    void getSearchTerms(QString text);
    void onVerticalScrollBarValueChanged(int value);
    void clickedLeftItem(int index);
    void ontab_2Widget(int index);
    void onMsgLabelClicked();
    void getUploadPictrueName(QString path);
    void onUploadError();
    void onUploadFinished(QString fileName, QByteArray result);
    void onTipLabelClicked(QString link);
    void onSaveBtnClicked();
    void onCancelBtnClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initUI();
    void initData();
    void initGetTotalNumber();
    void choosePictureCatQuery();
    void initchoosePhotoQuery();
    void choosePhotoQuery();
    void restartQuery();
    void restartChain();
    void requestFailed(const KeyedAnswer::Reply &reply);
    void totalAnswered(const QJsonObject &root);
    void categoriesAnswered(const QJsonObject &root);
    void pageAnswered(const QJsonObject &root);
    QString pageQuery() const;
    void getTreeWidgetData(const QJsonArray &items, QVector<photoCategoryListStr> &out) const;
    void setTreeWidgetContent();
    void addTreeChildItem(QTreeWidgetItem *parent, const QVector<photoCategoryListStr> &children);
    void setListWidgetConstent(const QVector<PhotoFileData> &entries);
    void showTip(const QString &pattern, const QString &linkText);

    QString m_basePath;
    QString m_totalKey;
    QString m_categoryKey;
    QSet<QString> m_pageKeys; // page requests of the current query; others are superseded
    QString searchName, fileType, classifyCode, orderRule, picPixel, pageSize, pageNum, picType,
        deleteFlag, isDisable;
    int m_totalNum = 0;
    int m_page = 0;
    int m_pageSize = 0;
    int m_categoryTotal = 0;
    int m_selectedIndex = -1;
    int m_restarts = 0;
    bool m_queryStarted = false;
    bool m_restartPending = false;
    QString m_photoUrl;
    QVector<PhotoFileData> m_fileDataList;
    QVector<PhotoDisplay *> m_photoDisplayList;
    QVector<photoCategoryListStr> m_categoryList;
    HttpUploadManager *m_uploadManager = nullptr;
    QMap<QString, QString> m_uploadResult;

    QTabWidget *m_tabWidget = nullptr;
    QTreeWidget *m_treeWidget = nullptr;
    QComboBox *m_classifyBox = nullptr;
    QComboBox *m_sizeBox = nullptr;
    QComboBox *m_sortBox = nullptr;
    SearchLineLeft *m_searchLine = nullptr;
    QListWidget *m_listWidget = nullptr;
    QLabel *m_failLabel = nullptr;
    QLabel *m_busyLabel = nullptr; // shown while the picture space loads
    QStackedWidget *m_localStack = nullptr;
    PhotoDropComponent *m_dropArea = nullptr;
    QLabel *m_tipLabel = nullptr;
    QClickLabel *m_msgLabel = nullptr;
};

#endif // COMMODITYCHOOSEPHOTO_H
