#pragma once

#include "devices/devices.h"
#include "workflows/singledeviceworkflow.h"

#include <QString>

// What automatic mode waits for, from the user's Start to its end, across the readout
// machines it runs and the losses of its reader: the plate it read stays read until its
// reader says the slot is empty, whatever became of the reader, the machine or the page
// shown meanwhile. The workflow reports what happened; the machine it builds, its stand
// and the words the view shows ask here. Main thread only, like the workflow.
class AutoModeCourse
{
public:
    using Wait = SingleDeviceWorkflow::AutoModeWait;

    // The user's Start: a plate in the slot is read.
    void start();
    // Begun again by itself (its reader back) or by a Retry that begins anew: a plate whose
    // reading was cut off was not kept, and is read again.
    void resume();
    // Abort, a change of the set-up, or its end by itself.
    void stop();
    // The plate prompt shows: the plate in the slot, or the next one put in, is read.
    void plateAwaited();
    void readingBegan();
    // The plate's results are kept in their files.
    void plateKept();
    // The reader's own word on its slot; one that is away says nothing true of it.
    void slotSeen(qel::devices::SlotStatus slot);
    void readerLost();
    // A reader is bound whose connection holds: the one that went, or another (told by
    // its serial; an empty one cannot be told apart).
    void readerBound(const QString& serial);

    // Started by the user and not stopped since.
    bool started() const { return m_started; }
    // Started, and its reader away: it goes on by itself once the reader is back.
    bool waitsForReader() const { return m_started && m_readerAway; }
    // What it waits for of the plate, or goes on waiting for once its reader is back;
    // AW_None while not started.
    Wait wait() const { return m_started ? m_wait : SingleDeviceWorkflow::AW_None; }

private:
    bool m_started = false;
    bool m_readerAway = true;
    Wait m_wait = SingleDeviceWorkflow::AW_Plate;
    // The slot as its reader last told it.
    qel::devices::SlotStatus m_slot = qel::devices::SlotStatus::Unknown;
    QString m_reader;
    // The reader whose slot holds the plate read.
    QString m_plateReader;
};
