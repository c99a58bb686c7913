#include "foundation/uSecretStore.h"

#include "foundation/uBackgroundWork.h"

#include <QCoreApplication>
#include <memory>
#include <qt6keychain/keychain.h>

using namespace Qt::StringLiterals;

namespace SecretStore
{

namespace
{

const QString Service = u"Ostrelo KronvikClock2"_s;
constexpr int AnswerMs = 5000;

// Runs a job to its end and gives it back to be read and deleted; null when the store did not answer
// within AnswerMs (the job then deletes itself whenever it ends).
template <typename TJob> std::unique_ptr<TJob> Finish(TJob* job)
{
    if (!QCoreApplication::instance()) {
        delete job;
        return nullptr;
    }
    BackgroundWork::TWait wait{QDeadlineTimer(AnswerMs)};
    wait.EndOn(job, &QKeychain::Job::finished);
    job->start();
    if (!wait.Run()) {
        job->setAutoDelete(true);
        return nullptr;
    }
    return std::unique_ptr<TJob>(job);
}

template <typename TJob> TJob* NewJob(const QString& name)
{
    auto* job = new TJob(Service);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(name);
    return job;
}

} // namespace

bool Available()
{
    static const bool available = [] {
        if (qEnvironmentVariable("HORAVANT_SECRET_STORE") == u"off"_s)
            return false;
        const auto job = Finish(NewJob<QKeychain::ReadPasswordJob>(u"probe"_s));
        // A missing entry is an answer; no service, or one that refused, is not.
        return job && (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound);
    }();
    return available;
}

std::optional<QString> Read(const QString& name)
{
    if (!Available())
        return std::nullopt;
    const auto job = Finish(NewJob<QKeychain::ReadPasswordJob>(name));
    if (!job || job->error() != QKeychain::NoError)
        return std::nullopt;
    return job->textData();
}

bool Write(const QString& name, const QString& value)
{
    if (!Available())
        return false;
    auto* job = NewJob<QKeychain::WritePasswordJob>(name);
    job->setTextData(value);
    const auto done = Finish(job);
    return done && done->error() == QKeychain::NoError;
}

} // namespace SecretStore
