/*
 * Keeps the running state of one document read: finalize() runs the queued cleanup tasks in order,
 * checkCount throws unserialization_too_large for a list above its cap, and chargeFormulaText adds
 * each formula's length to this helper's running total.
 */
#include "serialization/unserializationhelper.h"

#include "logging.h"
#include "serialization/unserializationexception.h"

UnserializationHelper::UnserializationHelper() = default;

UnserializationHelper::~UnserializationHelper() = default;

void UnserializationHelper::addCleanupTask(std::function<void()>&& task)
{
    cleanupTasks.push_back(std::move(task));
}

void UnserializationHelper::finalize()
{
    qCInfo(LogCApp).noquote() << "Performing" << cleanupTasks.size()
                              << "post-unserialization cleanup tasks...";
    // By index, on a copy: a task may queue further tasks, which moves the vector.
    for (std::size_t i = 0; i < cleanupTasks.size(); ++i) {
        const std::function<void()> task = cleanupTasks[i];
        try {
            if (task) {
                task();
            }
        } catch (const unserialization_exception&) {
            qCCritical(LogCApp).noquote() << "Failed to run post-unserialization cleanup tasks.";
            // Only unserialization_exception is logged here before it is rethrown; other exception
            // types pass up without this line.
            throw;
        }
    }
    qCInfo(LogCApp).noquote() << "Finished post-unserialization cleanup tasks.";
}

bool UnserializationHelper::chargeFormulaText(qint64 characters)
{
    // Compared against the room left rather than as a sum, so a huge count cannot overflow, and
    // formulaText never passes the maximum; with 499,900 counted, 100 more fits exactly and 101 is
    // refused.
    if (characters > MaximumFormulaText - formulaText) {
        return false;
    }
    formulaText += characters;
    return true;
}

void UnserializationHelper::checkCount(int count, int maximum, const char* what)
{
    if (count > maximum) {
        qCWarning(LogCApp).noquote() << "Document holds" << count << what << "; this program reads at most"
                                     << maximum;
        throw unserialization_too_large();
    }
}
