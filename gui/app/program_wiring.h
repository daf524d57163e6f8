#pragma once

namespace orvalo {

// Connects the program's parts that do not know each other: the reminder
// scheduler with its window and the frame's timer, and the appointment
// editor with a contact handed over at start.
void WireProgram();

}  // namespace orvalo
