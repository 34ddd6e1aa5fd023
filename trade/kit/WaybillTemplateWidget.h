#ifndef WAYBILLTEMPLATEWIDGET_H
#define WAYBILLTEMPLATEWIDGET_H

#include "PrintRecords.h"
#include "WaybillTempData.h"

#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <memory>

class QPainter;
class QPrinter;
class WaybillTempLabel;

// The form's background picture, stretched to the widget's fixed size.
class tradeWaybillImageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit tradeWaybillImageWidget(QWidget *parent = nullptr);
    void setBackgroudImage(const QString &path, int width, int height);
    QLabel *pictureLabel() const { return m_picture; }

private:
    QLabel *m_picture = nullptr;
};

// One waybill template on screen: the form picture with the fifteen print items on it. The
// template editor moves the items; the print dialogs reach a hidden one through the signal hub
// for preview pictures and for printing.
class WaybillTemplateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WaybillTemplateWidget(QWidget *parent = nullptr);
    ~WaybillTemplateWidget() override;

    void setTemplateIndex(int templateIndex);
    void showExpressFormImage(const QString &path, int widthMm, int heightMm);
    void setWaybillLabelState(int item, bool visible, int x, int y, int width, int height);
    QRect getWaybillLabelRect(int item) const;
    void modifyWaybillLabelParam(QVector<waybillLabelInfo> &labels);
    void setTemplateLabelStyle(bool edit);
    void setWaybillTemplatePrintView(int &templateIndex, const DeliverCommonInfo_t &delivrinfo);
    // The caption of print item i, as its label and its check box show it.
    static QString itemText(int index);
    static int getDPimmTopixel(float mm);
    static float getPixelToDPimm(float px);

    // The three direct connections of the signal hub that every waybill print dialog makes.
    void connectToHub();

    WaybillTempLabel *itemLabel(int item) const { return m_labels.value(item); }
    QWidget *labelArea() const { return m_labelWidget; }
    tradeWaybillImageWidget *imageWidget() const { return m_imageWidget; }
    bool isPrinting() const { return m_printer != nullptr; }
    QPrinter *printer() const { return m_printer.get(); }

signals:
    void labelWidgetHide(int index);

public slots:
    void onWaybillLabelVisible(int index, bool visible);
    QPixmap getWaybillImage(int templateIndex, DeliverCommonInfo_t delivrinfo);
    bool getPrintFilePath(DeliverCommonInfo_t delivrinfo);
    bool onPrintStatus(PrintDeviceStatus etype, QString printname, int tmplateIndex);

private slots:
    void onLabelWidgetHide();

private:
    void applyPreviewStyle();
    // Makes the run's printer ready for the named queue; false when there is no such printer.
    bool preparePrinter(const QString &printname, const waybillTemplateInfo &tmpl);
    void releasePrint();

    tradeWaybillImageWidget *m_imageWidget = nullptr;
    QWidget *m_labelWidget = nullptr;
    QList<WaybillTempLabel *> m_labels;
    QStringList m_itemTexts;
    bool m_previewStyle = false;
    std::unique_ptr<QPrinter> m_printer;
    QString m_printName;
    std::unique_ptr<QPainter> m_painter;
    bool m_firstPage = false;
    int m_printTemplate = -1;
    // The run's template, read once when the run starts.
    waybillTemplateInfo m_printTemplateInfo;
};

#endif // WAYBILLTEMPLATEWIDGET_H
