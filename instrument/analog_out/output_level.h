// The work of "out": an output held at a constant level.
#pragma once

// Holds the output at device channel index outputChannel at outputVoltage.
void setOutputLevel(int outputChannel, double outputVoltage);
