#ifndef CMPRODUCTDETAILPCWIDGET_H
#define CMPRODUCTDETAILPCWIDGET_H

#include "CMProductDetailBasicWidget.h"

#include <QPointer>
#include <QVector>

class QRichTextEdit;

struct pcDetailModuleStr
{
    QString moduleId;
    QString moduleName;
    QString moduleTxt;
    QString curModuleTxt;
    // moduleTxt as the editor gives it back (its own form of the same HTML), once it was shown.
    QString shownTxt;
    bool shownRead = false;
    QString moduleType;
    QString moduleOrder;
    QString isRequired;
};

// The page "商品详情（电脑端）": one HTML description, or a list of modules chosen with the
// header buttons, edited in the rich-text editor and saved Base64-encoded.
class CMProductDetailPCWidget : public CMProductDetailBasicWidget
{
    Q_OBJECT
public:
    explicit CMProductDetailPCWidget(QWidget *parent = nullptr);

    void setupUI(const QJsonObject &detail) override;
    int getSaveDataJsonOnject(QJsonObject &out, bool checkOnly) override;
    void currentWidgetChanged(int index) override;

    static QString getTypeValue(const QString &type);
    static QString removeSpecialSymbols(const QString &text);

    // Null until the page is first set up: the web view is made only when the tab is opened.
    QRichTextEdit *richTextEdit() const { return m_richTextEdit; }
    // Hands the editor to keeper, hidden, before the page goes; the next PC page made with the
    // same parent takes it over instead of building another web view.
    void parkEditor(QWidget *keeper);
    const QVector<pcDetailModuleStr> &modules() const { return m_modules; }
    bool isMultiModule() const { return m_isMultiModule; }

    // Written into the save object with result -1 when the editor could not be read.
    static const QString unreadMessage;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ensureEditor();
    int checkText(const QString &text, QJsonObject &out, bool checkOnly);
    // Reads back what the editor now shows; false when the page did not answer or the page
    // went away meanwhile (then *alive is false).
    bool readShown(QString *text, bool *alive);

    QRichTextEdit *m_richTextEdit = nullptr;
    QPointer<QWidget> m_keeper; // the parent the page was made with
    bool m_isMultiModule = true;
    QString m_introduction;
    QString m_shownIntroduction;
    bool m_shownIntroductionRead = false;
    int m_curModuleIndex = -1;
    QVector<pcDetailModuleStr> m_modules;
};

#endif // CMPRODUCTDETAILPCWIDGET_H
