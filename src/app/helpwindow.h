#pragma once
// The program's help: the HTML pages of the help folder in a browser window.

#include <QWidget>

class QTextBrowser;

namespace quarnel {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    //! Shows the window at `file`; a missing file shows a short notice instead.
    void showPage(const QString& file);
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

} // namespace quarnel
