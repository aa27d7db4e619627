#include "workflows/automodecourse.h"

using qel::devices::SlotStatus;
using W = SingleDeviceWorkflow;

void AutoModeCourse::start()
{
    m_started = true;
    m_wait = W::AW_Plate;
}

void AutoModeCourse::resume()
{
    if (m_wait == W::AW_Reading) {
        m_wait = W::AW_Plate;
    }
}

void AutoModeCourse::stop()
{
    m_started = false;
    m_wait = W::AW_Plate;
}

void AutoModeCourse::plateAwaited()
{
    m_wait = W::AW_Plate;
}

void AutoModeCourse::readingBegan()
{
    m_wait = W::AW_Reading;
}

void AutoModeCourse::plateKept()
{
    // A plate taken out while it was read leaves nothing to wait for; one the reader
    // could not tell for a moment may still be in.
    m_wait = m_slot == SlotStatus::Empty ? W::AW_Plate : W::AW_Removal;
    m_plateReader = m_reader;
}

void AutoModeCourse::slotSeen(SlotStatus slot)
{
    if (m_readerAway) {
        return;
    }
    m_slot = slot;
    if (slot == SlotStatus::Empty && m_wait == W::AW_Removal) {
        m_wait = W::AW_Plate;
    }
}

void AutoModeCourse::readerLost()
{
    m_readerAway = true;
}

void AutoModeCourse::readerBound(const QString& serial)
{
    m_readerAway = false;
    const bool another = !serial.isEmpty() && !m_reader.isEmpty() && serial != m_reader;
    if (another) {
        m_slot = SlotStatus::Unknown;
    }
    m_reader = serial;
    // Another reader's slot holds none of the plates this one read.
    if (m_wait == W::AW_Removal && !serial.isEmpty() && !m_plateReader.isEmpty() && serial != m_plateReader) {
        m_wait = W::AW_Plate;
    }
}
