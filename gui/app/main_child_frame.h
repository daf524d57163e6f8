#pragma once
// CMainChildFrame: the client area of the main window. It hosts exactly one
// page, lays it over its whole area, and hands commands to it first.

#include <QWidget>

#include <memory>
#include <string>

namespace orvalo {

class CMainChildDlg;

class CMainChildFrame : public QWidget {
    Q_OBJECT

public:
    explicit CMainChildFrame(QWidget* parent = nullptr);
    ~CMainChildFrame() override;

    // Installs a newly constructed page (nullptr: none) and destroys the
    // previous one. False when the page has no template to be built from;
    // the previous page then stays.
    bool SetPage(std::unique_ptr<CMainChildDlg> page, const std::string& title);
    CMainChildDlg* Page() const { return page_.get(); }

    // True when the page handled the command.
    bool RouteCommand(int command);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    std::unique_ptr<CMainChildDlg> page_;
};

}  // namespace orvalo
