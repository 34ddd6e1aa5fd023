/*
 * Takes a spreadsheet dropped by the user through one import, in a window that swaps three pages:
 * drop area, progress and message. A file is checked for size and ending, the import list is read,
 * and then the file is sent, unless the list shows that the same bytes, sent earlier without an
 * answer, did arrive. Such unanswered uploads sit in a table that outlives the window. m_round
 * numbers the list reads, so that an overtaken one changes nothing. The template download runs
 * beside this and touches just its buttons and tips.
 */
#include "CommodityImportWindow.h"
#include "ImportExportResources.h"

#include "CommodityImportRecordsQuery.h"
#include "FileDropComponent.h"

#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "app/SavedFile.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/StoreCommidityData.h"
#include "commodity/data/goodsApi.h"
#include "net/HttpUploadManager.h"
#include "net/KeyedAnswer.h"
#include "net/NetWorkProc.h"
#include "net/Url.h"
#include "platform/DesktopMask.h"
#include "platform/FileRevealer.h"
#include "widgets/QCusToolTip.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// The target uploaderror is what onTipLabelClicked looks for to go back to the drop page.
QString retryLink(const QString &text)
{
    return QStringLiteral("<style> a{ text-decoration: none; color: #0066FF; }</style><a href = "
                          "'uploaderror'>%1</a>")
        .arg(text.toHtmlEscaped());
}

// The target lookin makes onTipLabelClicked open the import history. The text goes into the markup
// as it is, so pass fixed wording here, not text from the server.
QString viewLink(const QString &text)
{
    return QStringLiteral("<style> a{ text-decoration: none; color: #0066FF; }</style><a href = "
                          "'lookin'>%1</a>")
        .arg(text);
}

// An import sent without an answer: the name it went out under (all the import list knows of a
// file) and the ids listed under that name that are not it.
struct UnknownUpload
{
    QString name;
    // Starts as the ids listed before the upload went out and grows as other imports of the name
    // become known; an id outside the set is taken for the lost upload.
    QSet<QString> notIt;
};

// By the content of the file sent (its size and a hash of its bytes): the same bytes offered
// again are read back from the list, a corrected sheet of the same name is sent.
QHash<QByteArray, UnknownUpload> &unknownUploads()
{
    // Lives as long as the process, so a window opened later still finds an upload that an earlier
    // window left unanswered. There is no lock: use it from the GUI thread.
    static QHash<QByteArray, UnknownUpload> uploads;
    return uploads;
}

// Empty when the file cannot be read; such a file matches no earlier upload.
QByteArray contentKey(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads the file to its end; false means that it could not, and a hash of a part must not
    // serve as a key.
    if (!hash.addData(&file))
        return QByteArray();
    // A file of 1024 bytes gets the key "1024:" followed by 64 hex digits.
    return QByteArray::number(file.size()) + ':' + hash.result().toHex();
}

// An import of that name whose id is known now is no unknown upload of another content.
void takeOutOfUnknown(const QString &name, const QString &fileId)
{
    // Goes through all entries, since two versions of goods.xls may both be unanswered. Once id 7
    // is known to be one of them, it must not be taken for the other.
    for (UnknownUpload &upload : unknownUploads()) {
        if (upload.name == name)
            upload.notIt.insert(fileId);
    }
}

// Whatever is listed under the name at this moment cannot be the file about to be sent, so the
// result serves as the "before" set of that upload.
QSet<QString> idsNamed(const QVector<transResultUploadFile> &records, const QString &name)
{
    QSet<QString> ids;
    for (const transResultUploadFile &record : records) {
        if (record.fileName == name)
            ids.insert(record.fileId);
    }
    return ids;
}

// An import of that name the list holds now and did not before.
QString newImport(const QVector<transResultUploadFile> &records,
                  const QString &name,
                  const QSet<QString> &before)
{
    // With before holding 7 and the list holding 7 and 9 under the name, 9 is returned. If several
    // are new, the first in list order wins. Entries without an id are passed over, because an
    // empty result means that none was found.
    for (const transResultUploadFile &record : records) {
        if (record.fileName == name && !record.fileId.isEmpty() && !before.contains(record.fileId))
            return record.fileId;
    }
    return QString();
}

const char kGreyLook[] = "QComboBox{border:1px solid #DDDDDD;color:#666666;padding-left:6px;}"
                         "QComboBox::down-arrow{image:url(:/Resource/CommodityManagerWindow/"
                         "drop-down.png);}"
                         "QComboBox::down-arrow:on{image:url(:/Resource/CommodityManagerWindow/"
                         "drop-up.png);}"
                         "QComboBox::drop-down{border:none;}"
                         "QAbstractItemView{border:1px solid #DDDDDD;color:#666666;}"
                         "QScrollBar:vertical{width:6px;}"
                         "QLabel{color:#666666;}";
} // namespace

CommodityImportWindow::CommodityImportWindow(const QString &name, QWidget *parent)
    : BasicTipsWidget(name, parent)
{
    // Comes before the pages are built, since their style sheet names images by resource path.
    ImportExportResources::ensureLoaded();
    init();
    addDropWidget();
    addTipWidget();
    addProgressWidget();
    switchCurWidget(m_dropPage);
}

// An upload still running is put in the table first, so that dropping the same file in the next
// window checks the list before sending it again. Both end handlers clear m_sending, so an upload
// that has reported its end is not recorded here.
CommodityImportWindow::~CommodityImportWindow()
{
    // Closing during an upload abandons it; its last reports must not reach a half-gone window.
    // The server may have taken it all the same.
    if (m_sending && !m_sendingContent.isEmpty())
        unknownUploads().insert(m_sendingContent, {m_sendingName, m_listedBefore});
    if (m_upload) {
        disconnect(m_upload, nullptr, this, nullptr);
        delete m_upload;
    }
}

void CommodityImportWindow::init()
{
    setFixedSize(466, 374);
    setMinBtnVisible(false);
    // With the save button gone, the cancel button is the one that switchCurWidget relabels.
    getSaveBtnPointer()->hide();
    setTitleName(QStringLiteral("商品导入"));
}

void CommodityImportWindow::addDropWidget()
{
    m_dropPage = new QWidget(this);
    m_dropPage->setObjectName(QStringLiteral("dropPage"));
    m_dropPage->setStyleSheet(QLatin1String(kGreyLook));
    auto *page = new QVBoxLayout(m_dropPage);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 12);
    row->addWidget(new QLabel(QStringLiteral("选择类目："), m_dropPage));
    m_category = new QComboBox(m_dropPage);
    m_category->setObjectName(QStringLiteral("categoryBox"));
    m_category->setFixedSize(200, 26);
    m_category->setEditable(true);
    m_category->setContextMenuPolicy(Qt::NoContextMenu);
    m_templateBtn = new QPushButton(QStringLiteral("下载模板"), m_dropPage);
    m_templateBtn->setObjectName(QStringLiteral("templateBtn"));
    m_folderBtn = new QPushButton(QStringLiteral("打开文件夹"), m_dropPage);
    m_folderBtn->setObjectName(QStringLiteral("folderBtn"));
    for (QPushButton *button : {m_templateBtn, m_folderBtn}) {
        button->setFixedSize(60, 26);
        button->setCursor(Qt::PointingHandCursor);
        button->setFlat(true);
        button->setStyleSheet(
            QStringLiteral("QPushButton{font-size:12px;color:#0066FF;border:none;}"
                           "QPushButton:disabled{color:#999999;}"));
    }
    // Stays off until a category is picked.
    m_templateBtn->setEnabled(false);
    row->addWidget(m_category);
    row->addWidget(m_templateBtn);
    row->addWidget(m_folderBtn);
    row->addStretch();
    page->addLayout(row);
    m_drop = new FileDropComponent(m_dropPage);
    m_drop->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    page->addWidget(m_drop);
    m_dropPage->hide();

    // The local store is tried first; the server is asked when it gives no category.
    loadCategories();
    if (m_category->count() == 0)
        askForCategories();

    // Another category forgets the last saved template, so that 打开文件夹 does not point at the sheet
    // of the category before. The button stays off while a download runs.
    connect(m_category, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        m_templateBtn->setEnabled(!m_templateWaiting);
        m_savedTemplate.clear();
    });
    connect(m_templateBtn, &QPushButton::clicked, this, &CommodityImportWindow::onDownTmpBtn);
    connect(m_folderBtn, &QPushButton::clicked, this, &CommodityImportWindow::onOpenFolder);
    connect(m_drop,
            &FileDropComponent::signalDropFileName,
            this,
            &CommodityImportWindow::onDropFileName);
}

void CommodityImportWindow::loadCategories()
{
    QVector<QStringList> rows;
    CommidityDataStore::getInstance()->getSupplyCateInfo(3, QString(), rows);
    QStringList words;
    // Adding to an empty box makes its first item current, which would reach the
    // currentIndexChanged handler as if the user had chosen it. Signals stay blocked until the
    // index is back at -1.
    const QSignalBlocker blocker(m_category);
    m_category->clear();
    for (const QStringList &r : qAsConst(rows)) {
        if (r.size() < 2 || r.at(1).isEmpty())
            continue;
        // The second column is shown and searched; the first is kept as item data and later names
        // the template to fetch.
        m_category->addItem(r.at(1), r.at(0));
        words << r.at(1);
    }
    auto *completer = new QCompleter(words, m_category);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    // The popup is a window of its own, which the style sheet of the page does not reach.
    completer->popup()->setStyleSheet(QLatin1String(kGreyLook));
    // The box lets its earlier completer go itself.
    m_category->setCompleter(completer);
    m_category->setCurrentIndex(-1);
    m_category->setEditText(QString());
}

// The start-up fetches the supply categories only for some merchant types (an LP merchant's
// file holds none); without them no template can be chosen, so the window asks itself.
void CommodityImportWindow::askForCategories()
{
    // Without a writer nothing is asked and the box stays empty; dropping a file does not depend
    // on it.
    StoreCommidityData *writer = CommidityDataStore::getInstance()->writer;
    if (!writer)
        return;
    connect(writer, &StoreCommidityData::supplyCateStored, this, [this] {
        // The signal may come when the user is already typing or has chosen. loadCategories clears
        // both, so it runs only while the box is untouched.
        if (m_category->currentIndex() < 0 && m_category->currentText().isEmpty())
            loadCategories();
    });
    goodsApi *api = goodsApi::getInstance();
    // Runs the query in the thread api lives in: at once if that is this thread, otherwise queued
    // there.
    QMetaObject::invokeMethod(api, [api] {
        api->querySupplyCateInfo({{QStringLiteral("salesChannels"), QStringLiteral("1")}});
    });
}

void CommodityImportWindow::addTipWidget()
{
    m_messagePage = new QWidget(this);
    m_messagePage->setObjectName(QStringLiteral("messagePage"));
    auto *layout = new QVBoxLayout(m_messagePage);
    layout->setContentsMargins(12, 12, 12, 12);
    m_message = new QLabel(m_messagePage);
    m_message->setObjectName(QStringLiteral("messageLabel"));
    m_message->setWordWrap(true);
    // Rich text is needed for the links, so text from outside must be escaped before it reaches
    // this label.
    m_message->setTextFormat(Qt::RichText);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setStyleSheet(QStringLiteral("font-size:14px;color:#666666;"));
    layout->addWidget(m_message);
    connect(m_message, &QLabel::linkActivated, this, &CommodityImportWindow::onTipLabelClicked);
    m_messagePage->hide();
}

void CommodityImportWindow::addProgressWidget()
{
    m_progressPage = new QWidget(this);
    m_progressPage->setObjectName(QStringLiteral("progressPage"));
    auto *layout = new QVBoxLayout(m_progressPage);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addStretch();
    m_progressLabel = new QLabel(m_progressPage);
    m_progressLabel->setObjectName(QStringLiteral("progressLabel"));
    m_progressLabel->setWordWrap(true);
    m_progressLabel->setTextFormat(Qt::RichText);
    m_progressLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_progressLabel->setStyleSheet(QStringLiteral("font-size:14px;color:#666666;"));
    layout->addWidget(m_progressLabel);
    layout->addSpacing(6);
    auto *row = new QHBoxLayout;
    m_progress = new QProgressBar(m_progressPage);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setFixedHeight(8);
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 100);
    m_progress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_percent = new QLabel(m_progressPage);
    m_percent->setObjectName(QStringLiteral("percentLabel"));
    m_percent->setStyleSheet(QStringLiteral("font-size:14px;color:#666666;"));
    row->addWidget(m_progress);
    row->addWidget(m_percent);
    layout->addLayout(row);
    layout->addStretch();
    connect(
        m_progressLabel, &QLabel::linkActivated, this, &CommodityImportWindow::onTipLabelClicked);
    m_progressPage->hide();
}

void CommodityImportWindow::switchCurWidget(QWidget *page)
{
    // Reads the bar, so set its value before switching to the progress page: 0 of 100 gives 取消,
    // 100 of 100 gives 关闭.
    const bool running = page == m_progressPage && m_progress->value() < m_progress->maximum();
    getCancelBtnPointer()->setText(running ? QStringLiteral("取消") : QStringLiteral("关闭"));
    // Also holds when the page is the one already shown, as when an upload ends on the progress
    // page: it is taken out and put back.
    if (m_current) {
        removeBodyWidget(m_current);
        m_current->hide();
    }
    addBodyWidget(page);
    m_current = page;
    page->show();
}

void CommodityImportWindow::setProgressValue(int value, int total)
{
    // 1536 of 3072 bytes gives 50. A total of 0 or less gives 0 instead of a division by zero.
    const int percent
        = total > 0 ? int(double(value - m_progress->minimum()) * 100.0 / double(total)) : 0;
    // The maximum goes first because QProgressBar ignores a value outside its range: with the
    // maximum still at 100, a value of 40000 would not show.
    m_progress->setMaximum(total);
    m_progress->setValue(value);
    m_percent->setText(QStringLiteral("%1%").arg(percent));
}

void CommodityImportWindow::onSaveWindow()
{
    close();
}

void CommodityImportWindow::toast(const QString &text, bool success)
{
    QCusToolTip::getInstance()->setShowText(mapToGlobal(QPoint(294, 78)),
                                            text,
                                            2000,
                                            success ? QCusToolTip::VALID_TYPE
                                                    : QCusToolTip::ERROR_TYPE);
}

QString CommodityImportWindow::templateFolder()
{
    const QString folder = CommonUtils::getDownloadDirpath();
    QDir().mkpath(folder);
    return folder;
}

// Turns the file name in the server's header into a bare name for the template folder. For
// ..\a/b.xls the backslash becomes a slash and the part after the last slash, b.xls, remains. If
// nothing usable is left, the name is temp.
QString CommodityImportWindow::templateFileName(const QString &contentDisposition)
{
    const QRegularExpression pattern(QStringLiteral("filename=\"([^\"]+)\""));
    const QRegularExpressionMatch match = pattern.match(contentDisposition);
    QString name = match.hasMatch() ? match.captured(1) : QString();
    // Only the last part of what the server names, and nothing that leaves the folder.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole name.
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    QString safe;
    for (const QChar c : qAsConst(name)) {
        if (c.category() != QChar::Other_Control)
            safe += c;
    }
    safe = safe.trimmed();
    // Runs after the trim, so that a space in front cannot shield a dot; a name of ".." ends up
    // empty and becomes temp.
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    return safe.isEmpty() ? QStringLiteral("temp") : safe;
}

void CommodityImportWindow::onDownTmpBtn()
{
    const QString code = m_category->currentIndex() >= 0
        ? m_category->currentData(Qt::UserRole).toString()
        : QString();
    // Both values go into one arg() call, which fills the places in a single pass. With chained
    // calls, a sequence such as %20 in the encoded code could be taken for a place marker by the
    // second call.
    const QString address = Url::CommonityTmpalteDownloadUrl().arg(
        QString::fromLatin1(QUrl::toPercentEncoding(code)), CommonUtils::getUuid());
    qDebug().noquote() << QStringLiteral("CommodityImportWindow: template of ") + code;
    const QString key = KeyedAnswer::get(address, this, [this](const KeyedAnswer::Reply &reply) {
        // Comes first for either outcome, so a failed download frees the button too.
        showTemplateWait(false);
        if (reply.ok)
            templateDownloaded(reply.data, reply.fileName);
        else
            toast(QStringLiteral("下载失败，请重试"), false);
    });
    // The button says that it waits until the template or its failure came.
    if (!key.isEmpty())
        showTemplateWait(true);
}

void CommodityImportWindow::showTemplateWait(bool waiting)
{
    // Kept as a flag because a change of category also sets the button's state and must not enable
    // it during a download.
    m_templateWaiting = waiting;
    m_templateBtn->setText(waiting ? QStringLiteral("下载中…") : QStringLiteral("下载模板"));
    m_templateBtn->setEnabled(!waiting);
}

void CommodityImportWindow::templateDownloaded(const QByteArray &data, const QString &file_name)
{
    const QString path
        = CommonUtils::replaceNoExistFileName(templateFolder(), templateFileName(file_name));
    const SavedFile::Outcome saved = SavedFile::save(path, data, SavedFile::Place::MerchantChoice);
    if (saved != SavedFile::Outcome::Saved) {
        // A plain write failure gets the general retry text; the other failures get the wording of
        // SavedFile.
        toast(saved == SavedFile::Outcome::NotWritten ? QStringLiteral("下载失败，请重试")
                                                      : SavedFile::failureText(saved),
              false);
        return;
    }
    // Set only after a successful save, so onOpenFolder never reveals a template whose save
    // failed.
    m_savedTemplate = path;
    toast(QStringLiteral("下载成功"), true);
}

void CommodityImportWindow::onOpenFolder()
{
    // A template saved for the current category is shown in its folder; otherwise the folder
    // itself is opened.
    if (!m_savedTemplate.isEmpty()) {
        m_savedTemplate.replace(QLatin1Char('\\'), QLatin1Char('/'));
        FileRevealer::reveal(m_savedTemplate);
        return;
    }
    DesktopMask::openUrl(QUrl::fromLocalFile(templateFolder()));
}

void CommodityImportWindow::showMessage(const QString &text)
{
    m_message->setText(text);
    switchCurWidget(m_messagePage);
}

void CommodityImportWindow::onDropFileName(QString path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // A file of exactly MaxFileBytes is refused too.
    if (info.size() >= MaxFileBytes) {
        showMessage(QStringLiteral("文件超过3M限制，请修改后%1。")
                        .arg(retryLink(QStringLiteral("重新上传"))));
        return;
    }
    // The ending must match in full: goods.xlsx ends in xlsx and is refused.
    if (!path.endsWith(QLatin1String(".xls"))) {
        showMessage(QStringLiteral("模板格式错误，导入失败，请修改模板后%1。")
                        .arg(retryLink(QStringLiteral("重试"))));
        return;
    }
    // The progress page stands at 0 while the list is read; no part of the file has gone out yet.
    m_progressLabel->setText(QStringLiteral("正在上传商品数据"));
    setProgressValue(0, 100);
    switchCurWidget(m_progressPage);
    // The import list first: it shows whether an earlier upload of this file left no answer
    // and arrived all the same, and what is listed under the name before this one goes out.
    const QString name = info.fileName();
    const QByteArray content = contentKey(path);
    const quint64 round = ++m_round;
    CommodityImportRecordsQuery::readRecords(
        this,
        [this, path, name, content, round](bool ok, const QVector<transResultUploadFile> &records) {
            // Another drop or a read-back after a failed upload has raised m_round since, and the
            // window now belongs to that one.
            if (round != m_round)
                return;
            if (!ok) {
                // Nothing was sent: trying again is safe.
                showMessage(QStringLiteral("网络异常，上传失败，%1。")
                                .arg(retryLink(QStringLiteral("请重试"))));
                return;
            }
            if (!content.isEmpty() && unknownUploads().contains(content)) {
                // Taken out of the table, so the entry decides once. If goods.xls went out while 7
                // was listed and the list now holds 7 and 9, then 9 is that upload and nothing is
                // sent. If no new id is there, the file is sent again below with a fresh "before"
                // set.
                const UnknownUpload upload = unknownUploads().take(content);
                const QString earlier = newImport(records, upload.name, upload.notIt);
                if (!earlier.isEmpty()) {
                    showQueued(path,
                               upload.name,
                               earlier,
                               QStringLiteral("上一次上传的该文件已加入导入队列，未再次上传%1"));
                    return;
                }
            }
            // Uses the present name, not that of the earlier upload: the same bytes may have been
            // renamed since.
            sendFile(path, content, idsNamed(records, name));
        });
}

void CommodityImportWindow::sendFile(const QString &path,
                                     const QByteArray &content,
                                     const QSet<QString> &listedBefore)
{
    const QFileInfo info(path);
    // Built at the first upload and used again for later ones, so the signals are connected once
    // and each report arrives once.
    if (!m_upload) {
        m_upload = new HttpUploadManager(this, QStringLiteral("file"));
        connect(
            m_upload, &HttpUploadManager::uploadError, this, &CommodityImportWindow::onUploadError);
        connect(m_upload,
                &HttpUploadManager::uploadFinished,
                this,
                &CommodityImportWindow::onUploadFinished);
        connect(m_upload,
                &HttpUploadManager::uploadProgress,
                this,
                &CommodityImportWindow::onUploadProgress);
    }
    m_upload->setRawBody({{QStringLiteral("typeCode"), QStringLiteral("upload_excel")},
                          {QStringLiteral("imei"), NetWorkProc::getInstance()->getImei()},
                          {QStringLiteral("filename"), info.fileName()}});
    // These fields are filled before the upload starts, because the end handlers and the
    // destructor read them. The name must equal the filename sent in the body, as the import list
    // is searched by it.
    m_sending = true;
    m_sendingPath = path;
    m_sendingName = info.fileName();
    m_sendingContent = content;
    m_listedBefore = listedBefore;
    m_upload->uploadFile(Url::uploadExcelUrl(), path);
}

void CommodityImportWindow::showQueued(const QString &path,
                                       const QString &name,
                                       const QString &fileId,
                                       const QString &text)
{
    // Done first, so that an unanswered upload of the same name cannot claim this id later.
    takeOutOfUnknown(name, fileId);
    m_progressLabel->setText(text.arg(viewLink(QStringLiteral("点击查看"))));
    // A full bar before the switch makes the button read 关闭.
    setProgressValue(100, 100);
    switchCurWidget(m_progressPage);
    ControlManagerClass::getInstance()->NotifyExcelUploadFInished(path, fileId);
}

void CommodityImportWindow::onUploadProgress(qlonglong bytesSent, qlonglong bytesTotal)
{
    // The casts to int rest on the size limit in onDropFileName, which its message gives as 3M.
    setProgressValue(int(bytesSent), int(bytesTotal));
}

void CommodityImportWindow::onUploadError()
{
    m_sending = false;
    // Here the upload is known to have failed, so it is not recorded and a retry is offered at
    // once.
    if (!m_upload->resultUnknown()) {
        showMessage(QStringLiteral("上传失败，%1。").arg(retryLink(QStringLiteral("请重试"))));
        return;
    }
    // The server may hold the file: read back, never invite a second import.
    const QString path = m_sendingPath;
    // Copied, because another file may be sent and overwrite the members before the list answers.
    const QString name = m_sendingName;
    const QByteArray content = m_sendingContent;
    const QSet<QString> before = m_listedBefore;
    if (!content.isEmpty())
        unknownUploads().insert(content, {name, before});
    showMessage(QStringLiteral("上传结果未知，正在查询导入记录…"));
    // Makes an older list read that is still out drop its answer instead of replacing this
    // message.
    const quint64 round = ++m_round;
    CommodityImportRecordsQuery::readRecords(
        this,
        [this, path, name, content, before, round](bool ok,
                                                   const QVector<transResultUploadFile> &records) {
            // The table entry stays when this read is overtaken, so a later drop of the same bytes
            // is still checked against the list.
            if (round != m_round)
                return;
            // Imports of that name learnt meanwhile are not it either.
            const QSet<QString> notIt = unknownUploads().value(content, {name, before}).notIt;
            // A failed read gives an empty id just like a list without the file, so both end in
            // the advice to look at the history. For a file without a content key there is no
            // entry, and the set copied above is used.
            const QString fileId = ok ? newImport(records, name, notIt) : QString();
            if (!fileId.isEmpty()) {
                // The upload is accounted for; from now on the same bytes dropped again go out as
                // a new import.
                unknownUploads().remove(content);
                showQueued(path, name, fileId, QStringLiteral("文件上传成功，已加入导入队列%1"));
                return;
            }
            // Offers the history link and no retry link, since the file may still turn up in the
            // list.
            showMessage(QStringLiteral("上传结果未知，导入记录中暂未找到该文件。请稍后%1，"
                                       "确认未导入后再重新上传。")
                            .arg(viewLink(QStringLiteral("查看导入记录"))));
        });
}

void CommodityImportWindow::onUploadFinished(QString fileName, QByteArray result)
{
    m_sending = false;
    // A body that is not JSON gives an empty object and ends in the failure message with no server
    // text.
    const QJsonObject object = QJsonDocument::fromJson(result).object();
    qDebug().noquote() << QStringLiteral("onUploadFinishedObj = ") + QString::number(object.size());
    // A fileId in the answer is what counts as success; toVariant() takes it as a number or as a
    // string.
    if (object.contains(QStringLiteral("fileId"))) {
        showQueued(fileName,
                   m_sendingName,
                   object.value(QStringLiteral("fileId")).toVariant().toString(),
                   QStringLiteral("文件上传成功，已加入导入队列%1"));
        return;
    }
    QString error;
    // If both spellings are present, errorMsg wins.
    if (object.contains(QStringLiteral("errorMsg")))
        error = object.value(QStringLiteral("errorMsg")).toVariant().toString();
    else if (object.contains(QStringLiteral("error_msg")))
        error = object.value(QStringLiteral("error_msg")).toVariant().toString();
    // The server's text is shown as text.
    showMessage(QStringLiteral("上传失败，%1%2")
                    .arg(error.toHtmlEscaped(), retryLink(QStringLiteral(" 请重试"))));
}

void CommodityImportWindow::onTipLabelClicked(QString link)
{
    if (link == QLatin1String("uploaderror")) {
        // Goes back to choosing a file; the earlier one is not sent again by itself.
        switchCurWidget(m_dropPage);
        return;
    }
    if (link == QLatin1String("lookin")) {
        // After close() the tab is opened through a singleton, and no member of this window is
        // used any more.
        close();
        CommonMethod::getInstance()->addNewTabPage(PageImportRecord,
                                                   QStringLiteral("导入历史记录"));
    }
}
