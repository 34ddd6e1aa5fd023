#ifndef ABOUTTORAVIWINDOW_H
#define ABOUTTORAVIWINDOW_H

#include "widgets/BasicWindow.h"

// "关于Toravi助手": the running version, the merchant site and the licence agreement.
class AboutToraviWindow : public BasicWindow
{
    Q_OBJECT
public:
    explicit AboutToraviWindow(QWidget *parent = nullptr);

    static QString websiteUrl();

public slots:
    void onWebsiteBtnClicked();
    void onLicenseBtnClicked();
    void onCloseBtnClicked();

private:
    QWidget *m_licencePanel = nullptr;
};

// The built-in version text.
class ToraviVersion
{
public:
    QString getToraviVersion() const { return QStringLiteral("1.1.1.1"); }
};

#endif // ABOUTTORAVIWINDOW_H
