#ifndef WAYBILLTEMPPARAMWINDOW_H
#define WAYBILLTEMPPARAMWINDOW_H

#include "trade/kit/WaybillTempData.h"
#include "widgets/BasicTipsWidget.h"

#include <QStringList>

class ExpressEditWidget;
class QLabel;
class QLineEdit;
class QPushButton;

// The parameters of a new template ("新建模板") or of an existing one (any other title): name,
// express company, background picture and paper size. The result travels by signal only.
class WaybilltempParamWindow : public BasicTipsWidget
{
    Q_OBJECT
public:
    explicit WaybilltempParamWindow(const QString &windowName, QWidget *parent = nullptr);

    void setTempleteInfo(templateEditInfo &info);
    void setSystemTempleteState();
    void setTempleteList(QStringList &names);
    void setTipsVisible(bool visible);

    // The longest template name, in characters.
    static constexpr int MaxNameLength = 20;
    // Pictures whose side exceeds this are refused before they are decoded.
    static constexpr int MaxPictureSide = 10000;
    // Readable as a picture no larger than MaxPictureSide on either side.
    static bool isUsablePicture(const QString &path);

signals:
    void newTemplateEditInfo(templateEditInfo &editInfo);
    void editInfoChanged(templateEditInfo &editInfo);

public slots:
    void onCancelWindow() override;
    void onSaveWindow() override;

private slots:
    void onPushButtonSelectClicked();

private:
    void initControl();
    bool checkDataValid();
    bool checkCompany();
    bool checkName();
    bool checkImage();
    bool checkSize();
    bool checkImageValid(const QString &path);
    bool judgeEditInfoChanged();

    templateEditInfo m_info;
    QStringList m_names;
    QLineEdit *m_name = nullptr;
    ExpressEditWidget *m_company = nullptr;
    QLineEdit *m_image = nullptr;
    QPushButton *m_select = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QLabel *m_tips = nullptr;
    QLabel *m_tips2 = nullptr;
    QLabel *m_tips3 = nullptr;
    QLabel *m_tips4 = nullptr;
    // Set while the name's cut is being said, so that its own change keeps the word.
    bool m_nameCut = false;
};

#endif // WAYBILLTEMPPARAMWINDOW_H
