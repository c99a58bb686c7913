#pragma once

#include <QDialog>

#include <memory>

class TVelloxBSP;
namespace Ui
{
class TfrmFingerprintEnrol;
}

// A libfprint reader's enrolment as the person at the reader follows it: the scan asked for now
// ("Place your finger again: 2 of 5"), and why the last one must be repeated. Cancel (or closing
// the window) ends the capture; nothing is enrolled then. The reader's work runs on the main
// thread's main context, which this window's events share, so the window stays live meanwhile.
class TfrmFingerprintEnrol final : public QDialog
{
    Q_OBJECT

public:
    TfrmFingerprintEnrol(TVelloxBSP& reader, QWidget* parent = nullptr);
    ~TfrmFingerprintEnrol() override;

    // Shows the window for the enrolment and returns the template; empty when cancelled or when
    // nobody placed a finger in time. Raises what TVelloxBSP::Enroll raises.
    QString Enrol();

    void reject() override;

private:
    void ShowStage(int done, int total, const QString& retry);

    std::unique_ptr<Ui::TfrmFingerprintEnrol> ui;
    TVelloxBSP& m_reader;
};

// Enrols a finger on the station's reader: the automation server shows its own window, a libfprint
// reader this one. Empty when no finger was enrolled.
QString EnrolFingerprint(TVelloxBSP& reader, QWidget* parent = nullptr);
