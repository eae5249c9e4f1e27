// Which of the instrument's other sources drives a digital pin, so that a protocol never takes a
// pin from a pattern or a "dio" output behind the user's back.
#pragma once

// "a pattern" or "a dio output" when one drives pin (0 to 15) as last set, else null.
const char* digitalDriverOf(int pin);
