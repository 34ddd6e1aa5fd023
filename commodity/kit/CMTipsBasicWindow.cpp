/*
 * Frames the batch-edit dialogs with a body and a bottom row that holds a message, a progress bar
 * and the preview, cancel and save buttons. Button clicks and reject() are passed on to handlers,
 * and the cancel path given here ends in closeWindow, which sets m_closed. That flag is shared by
 * reject, closeWindow and pauseThen, so the dialog closes once and no delayed step runs
 * afterwards.
 */
#include "CMTipsBasicWindow.h"

#include "CMOverRangePromptWindow.h"
#include "app/CommonUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>

namespace {
// The selectors in square brackets match dynamic properties, so a widget gets such a look only
// once its property, for example cmcombox, is set to true; #msglabel goes by object name.
const char kFrameStyle[]
    = "QTableView{font-size:13px;selection-background-color:#EBF3FF;selection-color:#333333;}"
      "QTableView::item{font-size:13px;}"
      "QHeaderView::section{height:38px;background:#f8f8f8;border:none;color:#333333;"
      "padding-left:6px;}"
      "QScrollBar:vertical{background:#ffffff;width:6px;}"
      "QScrollBar:horizontal{background:#ffffff;height:6px;}"
      "QScrollBar::handle{background:#cccccc;border-radius:3px;}"
      "QScrollBar::add-line,QScrollBar::sub-line{width:0px;height:0px;}"
      "QComboBox{color:#666666;border:1px solid #DDDDDD;border-radius:2px;padding-left:6px;}"
      // The goods drop-downs' arrow, as the freight template box draws it.
      "QComboBox[cmcombox=\"true\"]::drop-down{background-color:rgba(255,255,255,0);}"
      "QComboBox[cmcombox=\"true\"]::down-arrow{image:url(:/Resource/CommodityManagerWindow/"
      "drop-down.png);padding-right:4px;}"
      "QComboBox[cmcombox=\"true\"]::down-arrow:on{image:url(:/Resource/CommodityManagerWindow/"
      "drop-up.png);padding-right:4px;}"
      "QComboBox[cmcombox=\"true\"]:disabled,QComboBox[cmcombox=\"true\"]::drop-down:disabled{"
      "background-color:#f8f8f8;}"
      "QLineEdit[lineedit=\"true\"]{color:#666666;border:1px solid #DDDDDD;border-radius:2px;"
      "padding-left:6px;}"
      "QListView[cmtmpletelistview=\"true\"]{outline:0px;}"
      "QListView[cmtmpletelistview=\"true\"]::item{height:26px;}"
      "QListView[cmtmpletelistview=\"true\"]::item:selected,"
      "QListView[cmtmpletelistview=\"true\"]::item:hover{background:rgb(51,153,255);"
      "color:#FFFFFF;}"
      "QLabel#msglabel,QLabel#progresstext{font-size:12px;color:#666666;}"
      "QLabel[title=\"true\"]{font-size:12px;color:#666666;}"
      "QProgressBar{border:none;background:#EEEEEE;border-radius:4px;}"
      "QProgressBar::chunk{background:#0066FF;border-radius:4px;}";
} // namespace

CMTipsBasicWindow::CMTipsBasicWindow(const QString &name, QWidget *parent)
    : CMDialogFrame(name, QStringLiteral("保存"), 0, parent)
{
    setObjectName(QStringLiteral("CMTipsBasicWindow"));
    setWindowTitle(QStringLiteral("CMTipsBasicWindow"));
    setSizeGripEnabled(false);
    // Equal limits fix the width at 735; the height stays free.
    setMinimumWidth(735);
    setMaximumWidth(735);
    resize(735, 385);

    bodyWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    bodylayout->setContentsMargins(14, 14, 14, 14);
    bottomRow->setSpacing(6);
    msglabel = new QLabel(QStringLiteral("TextLabel"), bottomWidget);
    msglabel->setObjectName(QStringLiteral("msglabel"));
    progressBar = new QProgressBar(bottomWidget);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setFixedSize(110, 8);
    progressBar->setTextVisible(false);
    progressBar->setValue(50);
    previewBtn = new QPushButton(QStringLiteral("预览"), bottomWidget);
    previewBtn->setObjectName(QStringLiteral("previewBtn"));
    previewBtn->setFixedSize(90, 30);
    previewBtn->setCursor(Qt::PointingHandCursor);
    bottomRow->insertWidget(0, msglabel);
    bottomRow->insertWidget(1, progressBar);
    // Looked up after the two insertions above, so the index already counts them and preview lands
    // just before cancel.
    bottomRow->insertWidget(bottomRow->indexOf(cancelBtn), previewBtn);
    CommonUtils::usesWidgetRectLayout(
        {sysMin, saveBtn, msglabel, sysClose, cancelBtn, previewBtn, progressBar, progresstext});

    // setStyleSheet replaces the whole text, so the rules already set are put in front to keep
    // them.
    setStyleSheet(styleSheet() + QLatin1String(kFrameStyle));
    loadStyleSheet(QStringLiteral("Common"));
    loadStyleSheet(QStringLiteral("CommodityTipsWindow"));
    // No start value is given, so a run begins at the size the window has at that moment.
    sizeAnimation = new QPropertyAnimation(this, "size", this);
    sizeAnimation->setDuration(1000);
    sysMin->hide();

    connect(sysClose, &QPushButton::clicked, this, &CMTipsBasicWindow::onCancelBtnClicked);
    connect(saveBtn, &QPushButton::clicked, this, &CMTipsBasicWindow::onSaveBtnClicked);
    connect(previewBtn, &QPushButton::clicked, this, &CMTipsBasicWindow::onPreviewBtnClicked);
    connect(cancelBtn, &QPushButton::clicked, this, &CMTipsBasicWindow::onCancelBtnClicked);
}

void CMTipsBasicWindow::setTitleName(const QString &text)
{
    titleLabel->setText(text);
    setWindowTitle(text);
}

void CMTipsBasicWindow::setSavebtnText(const QString &text)
{
    saveBtn->setText(text);
}

void CMTipsBasicWindow::setCancelbtnText(const QString &text)
{
    cancelBtn->setText(text);
}

void CMTipsBasicWindow::setPrevicewbtnText(const QString &text)
{
    previewBtn->setText(text);
}

void CMTipsBasicWindow::setPreviewBtnVisible(bool visible)
{
    previewBtn->setVisible(visible);
}

void CMTipsBasicWindow::setProgressValue(int value, int maximum)
{
    const int minimum = progressBar->minimum();
    // The maximum goes first because QProgressBar ignores a value outside its range: with an old
    // maximum of 10, a value of 40 out of 50 would be dropped.
    progressBar->setMaximum(maximum);
    progressBar->setValue(value);
    // Nothing to count (an empty selection) reads as done rather than as a division by zero.
    const int percent = maximum == 0 ? (value >= minimum ? 100 : 0)
                                     : int(double(value - minimum) * 100.0 / double(maximum));
    // The cast has cut the fraction off: 3 of 8 gives 37, and 299 of 300 still reads 99 rather
    // than 100.
    progresstext->setText(QStringLiteral("%1%").arg(percent));
}

void CMTipsBasicWindow::setProgressVisible(bool visible)
{
    progressBar->setVisible(visible);
    progresstext->setVisible(visible);
}

void CMTipsBasicWindow::setBottomtextLabel(const QString &text)
{
    msglabel->setText(text);
}

void CMTipsBasicWindow::updateWindowPosition()
{
    // A resize can come before the animation exists (while the frame is built).
    if (sizeAnimation)
        sizeAnimation->setEndValue(QSize(geometry().width(), geometry().height()));
    CMDialogFrame::updateWindowPosition();
    if (sizeAnimation)
        sizeAnimation->start();
}

bool CMTipsBasicWindow::confirm(const QString &text)
{
    // The question runs an event loop of its own, during which this dialog can be deleted; the
    // QPointer then turns null and the result is false. A caller has to reckon with false meaning
    // that the dialog is gone.
    QPointer<CMTipsBasicWindow> self(this);
    // It gets no parent, so it does not die with the dialog.
    auto *prompt = new CMOverRangePromptWindow(QStringLiteral("CommodityOverRangePromptWindow"));
    prompt->setPromptText(text);
    // Every question of a batch edit is about changing many products at once.
    const Question::Answer answer = CMPromptBasicWindow::ask(Question::YesDoes::Overwrites, prompt);
    return self && answer == Question::Answer::Yes;
}

void CMTipsBasicWindow::reject()
{
    if (m_closed)
        return;
    onCancelApplyWindow();
}

void CMTipsBasicWindow::onCancelApplyWindow()
{
    closeWindow();
}

void CMTipsBasicWindow::closeWindow()
{
    if (m_closed)
        return;
    // What was to follow the pause belongs to the dialog and ends with it.
    if (m_pause)
        m_pause->stop();
    m_afterPause = nullptr;
    // Set before done(), so that a reject() arriving while the dialog closes returns at once. The
    // qualified call goes past any done() override of a subclass.
    m_closed = true;
    QDialog::done(QDialog::Rejected);
}

// One timer serves every pause, so a new call replaces the step still waiting: pauseThen(500, a)
// followed after 200 ms by pauseThen(300, b) runs only b, 300 ms after the second call.
void CMTipsBasicWindow::pauseThen(int ms, std::function<void()> next)
{
    if (m_closed)
        return;
    m_afterPause = std::move(next);
    if (!m_pause) {
        m_pause = new QTimer(this);
        m_pause->setSingleShot(true);
        connect(m_pause, &QTimer::timeout, this, [this] {
            // Moved into a local first, because the step may call pauseThen again and overwrite
            // m_afterPause while it is still running. A moved-from std::function has no specified
            // content, hence the explicit nullptr.
            const std::function<void()> next = std::move(m_afterPause);
            m_afterPause = nullptr;
            if (!m_closed && next)
                next();
        });
    }
    m_pause->start(ms);
}

void CMTipsBasicWindow::onSaveBtnClicked()
{
    // The click closes nothing by itself; that is left to the handler.
    onApplyWindow();
}

void CMTipsBasicWindow::onPreviewBtnClicked()
{
    onPreviewWindow();
}

void CMTipsBasicWindow::onCancelBtnClicked()
{
    // The sysClose button arrives here as well.
    onCancelApplyWindow();
}
