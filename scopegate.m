%SCOPEGATE  Drive a two-channel USB oscilloscope and signal instrument.
%
%   Version 1.0.0
%
%   scopegate is a MEX function. Its first argument is a command word:
%   'configure', 'in', 'out', 'wave', 'aio', 'version', 'devices', 'open',
%   or 'start', 'read' and 'stop' for streaming, 'dio', 'logic', 'capture'
%   and 'pattern' for the digital pins, and 'uart', 'spi' and 'i2c' for the
%   serial protocols on them. The instrument is opened on
%   the first call and stays open until the function is cleared
%   (clear scopegate) or MATLAB/Octave exits. Unless 'open' chose one, the
%   first call takes the first free instrument; scopegate holds it by its
%   serial number, and after an unplug it opens only that one again, never
%   another instrument that is attached.
%
%   Channel numbers: channel 1 and channel 2 are scopegate's inputs 1 and 2
%   (for 'configure' and 'in') and its outputs 1 and 2 (for 'out', 'wave' and
%   the trigger sources 'out1' and 'out2'). They run
%   the other way round from the labels on the instrument: scopegate's channel
%   1 is the instrument's second channel (device channel index 1), and its
%   channel 2 the first (index 0). So
%       input 1  is the connector 2+ (and 2-)    output 1  is W2
%       input 2  is the connector 1+ (and 1-)    output 2  is W1
%   A probe on 1+ is read with scopegate('in', 2). Existing scripts rely on
%   this numbering, so it stays.
%   The digital pins are not reversed: DIO k is pin k, as labelled.
%
%   Arguments: every number is one real scalar, of any numeric class or
%   logical (int16(300), single(2.5) and true are numbers). A vector or
%   matrix, a complex, sparse or char value, an empty array, NaN, a cell
%   or a struct is no number and fails that argument's check: 'A' is not
%   65 samples, [2 100] not 2 V. Every word (command, filter, condition) is
%   one row of characters: ['i'; 'n'] and '' are no words.
%
%   scopegate('configure', samples, rate, range, filter)
%   scopegate('configure', samples, rate, range, filter, channel, condition, level)
%   scopegate('configure', samples, rate, range, filter, source)
%       Programs the acquisition of both inputs.
%         samples    samples per channel and acquisition, 1 to 1000000
%                    (fractions are cut off: 10.7 is 10)
%         rate       sample rate in Hz, 1 to 1e8. The instrument divides its
%                    100 MHz clock, so the rate it uses is 1e8/round(1e8/rate).
%         range      input range in volts: 2.5 (+-2.5 V) or 25 (+-25 V)
%         filter     'decimate', 'average' or 'minmax'
%       With a trigger (all three or none):
%         channel    1 or 2, the input the trigger watches
%         condition  'rising' or 'falling' edge
%         level      trigger level in volts, -25 to 25
%       Or triggered by the generator or the pattern generator:
%         source     'out1' or 'out2': the start of that output's waveform
%                    (see 'wave') triggers the acquisition. Each 'in' and
%                    'start' stops the waveforms (they rest at their
%                    offsets), arms the acquisition and then starts them,
%                    both outputs together: the waveform's first sample is
%                    sample floor(n/2)+1 in one piece, the first sample of a
%                    stream, and a burst ('cycles') plays from the trigger.
%                    'pattern': the start of the patterns (see 'pattern')
%                    triggers it, in the same way: each 'in' and 'start'
%                    stops every pattern, arms the acquisition and then
%                    starts them all together.
%       Without a trigger, each acquisition starts at once. With one, it
%       waits for the edge; when none comes within 10 s it acquires anyway.
%       Settings are written only when they differ from the last ones;
%       the first configure (and the first call after the instrument was
%       reconnected) waits 3 s for the inputs to settle. When writing them
%       fails part-way, the instrument counts as not configured: 'in'
%       refuses, and the next configure writes every setting and waits 3 s.
%       Up to the instrument's buffer (8192 samples on most models) the
%       acquisition is taken in one piece, with the trigger event in the
%       middle of the samples; longer ones are streamed ("record mode") and
%       start at the trigger event.
%
%   x = scopegate('in', 1)          samples of channel 1
%   x = scopegate('in', 2)          samples of channel 2
%   [x1, x2] = scopegate('in', 12)  samples of channel 1 and channel 2
%       Runs one acquisition with the configured settings and returns column
%       vectors of volts, one element per sample, at the configured rate.
%       Read mode 12 needs exactly two results, modes 1 and 2 at most one.
%       Warnings (the samples are still returned in full), each with an
%       identifier:
%         Samples were lost! Reduce frequency
%             Function:Warning:SamplesLost. In record mode the instrument's
%             buffer overflowed before the samples reached the computer, or
%             the instrument ended the record early. The samples that never
%             arrived are NaN in the result (find them with isnan; skip them
%             with mean(x, 'omitnan') in MATLAB, or mean(x(~isnan(x)))), and
%             the samples after a gap follow it.
%         Samples could be corrupted! Reduce frequency
%             Function:Warning:SamplesCorrupted. In record mode some samples
%             may have been overwritten while they were read.
%       Both mean the USB link could not keep up: lower the rate, or take
%       at most the buffer's size in samples (one piece, never lost).
%       When one 'in' both loses and corrupts samples, both warnings come,
%       the lost one first, so lastwarn then holds only the corrupted one.
%       The host does not clear lastwarn on a call that warns of nothing:
%         lastwarn('');                 % forget earlier calls' warnings
%         x = scopegate('in', 1);
%         [msg, id] = lastwarn();       % '' when this call warned of nothing
%         lost = any(isnan(x));         % lost samples, whatever came last
%       Switch one off with warning('off', 'Function:Warning:SamplesLost');
%       a script that must stop on one makes it an error, with the same
%       identifier: warning('error', 'Function:Warning:SamplesLost').
%       With 'out1' or 'out2' as the source, the trigger output must play a
%       waveform (Function:error 891); with 'pattern', a pin must play a
%       pattern (Function:error 1391).
%       Ctrl-C stops a running acquisition (at low rates one can take
%       hours) and the script, as Ctrl-C during pause does: the instrument
%       stops sampling, no samples are returned, and the interrupt goes
%       back to MATLAB or Octave, which stops the script; try/catch does
%       not take it (onCleanup objects and unwind_protect cleanups run).
%       The settings stay: the next 'in' works without 'configure'.
%
%   scopegate('out', channel, volts)
%       Holds output 1 or 2 at a constant voltage from -5 to 5 V, ending a
%       waveform that played there. Works without 'configure'. Each input
%       sees the output of the same number when they are wired together.
%       After the instrument was reconnected, the next call of any command
%       sets each output again to the last level ('out') or waveform
%       ('wave') set on it (once the settings are written again, before
%       the command's own work); outputs never set stay at 0 V. Every
%       output is set up first, then the waveforms without end start once,
%       together; a burst ('cycles') is set up but plays only when a call
%       plays it ('wave', or an 'in' triggered by its output). A call
%       that sets an output itself skips that output's restore, so that
%       its old level never reaches the circuit for a moment. A setting
%       counts once its call succeeded: after a failed 'out' or 'wave' the
%       setting before it is the one restored. When restoring fails
%       (API:error 472 for a level), the call raises and the next call
%       tries again; when that fails too, the output is given up: it stays
%       at 0 V, is no longer restored, and the other commands work again.
%
%   scopegate('wave', channel, shape, frequency, amplitude, offset)
%   scopegate('wave', channel, shape, frequency, amplitude, offset, name, value, ...)
%   scopegate('wave', channel, 'custom', frequency, amplitude, offset, samples, ...)
%       Plays a waveform on output 1 or 2, at once and until the output is
%       set again ('out' or 'wave'):
%         shape      'dc' (the offset alone), 'sine', 'square', 'triangle',
%                    'rampup', 'rampdown', 'noise' (one buffer of random
%                    values, repeated at the frequency) or 'custom'
%         frequency  in Hz, amplitude (peak, >= 0) and offset in volts,
%                    within what the instrument reports: 0 Hz to 12 MHz
%                    and +-5 V on the common model. The swing, offset plus
%                    and minus amplitude, must lie within the output's range.
%                    'dc' uses the offset alone: its amplitude is not
%                    checked against the limits.
%         samples    'custom' only: one period, a real vector of doubles
%                    from -1 to 1 (at most the generator's buffer in the
%                    configuration held, the outputBuffer 'devices' lists:
%                    4096 in the common model's default), scaled by
%                    amplitude, plus offset
%       Names, each optional, in any order:
%         'symmetry' percent, 0 to 100, default 50: the duty cycle of a
%                    square, where a triangle peaks
%         'phase'    degrees, 0 to 360, default 0: 90 leads 0 by a quarter
%                    period
%         'cycles'   a whole number >= 1: a burst of that many periods,
%                    after which the output rests at the offset
%       Every 'wave' call starts both outputs' waveforms together, so that
%       two of the same frequency keep their phase difference. Every check
%       is made before anything is set; the instrument is opened to read
%       its limits.
%
%   scopegate('start', channels)    channels 1, 2 or 12
%   x = scopegate('read')           after start 1 or 2
%   [x1, x2] = scopegate('read')    after start 12
%   scopegate('stop')
%       Streams without end: 'start' begins a record with the configured
%       rate, range, filter and trigger (the configured number of samples
%       is not used; it needs a successful 'configure'), beginning at the
%       trigger or its 10 s time-out as 'in' does; with 'out1' or 'out2'
%       as the trigger, 'start' starts that output's waveform once the
%       record is armed, so the stream begins with its first sample
%       (Function:error 891 when it plays none); with 'pattern', it stops
%       the patterns and starts them together once the record is armed, so
%       the stream begins at their start (Function:error 1391 when no pin
%       plays one). A worker inside
%       scopegate drains the instrument in the background while the script
%       goes on. 'read' returns at once with every sample that arrived
%       since the last read, as column vectors of volts (0x1 when none
%       arrived); channel 1 first after start 12. 'stop' ends the stream;
%       it always succeeds, and does nothing when nothing streams. The
%       samples that arrived before the stop stay for 'read'; the read that
%       finds them all taken returns 0x1 and ends the stream, and a read
%       after that raises Function:error 1612.
%       The buffer holds 10 s of samples at the stream's rate, at most
%       4194304 samples per channel (4.2 s at 1 MHz; 32 MiB per channel).
%       Read at least that often. Warnings, each with an identifier:
%         Samples were lost! Reduce frequency
%             Function:Warning:SamplesLost, as for 'in': the instrument's
%             buffer overflowed; the missing samples are NaN in place.
%         Samples could be corrupted! Reduce frequency
%             Function:Warning:SamplesCorrupted, as for 'in'.
%         N samples were dropped after these, since the stream's buffer
%             was full: read more often
%             Function:Warning:SamplesDropped: the script read too late,
%             and the N samples right after the last one returned are
%             gone. A read ends at such a gap; the next read starts N
%             samples later.
%       Time axis: with n the samples returned plus the samples dropped
%       before a read, that read's sample k (from 0) is at (n + k) / rate
%       seconds after the stream's first sample, with rate
%       1e8/round(1e8/rate) as the instrument uses it.
%       While a stream runs, 'configure', 'in', 'start', 'open', 'logic'
%       and 'capture' are refused (Function:error "a stream is running:
%       stop it first", positions 1631, 1632, 1633, 1634, 1265 and 1267);
%       'out', 'wave', 'aio', 'devices', 'version', 'dio', 'pattern',
%       'uart', 'spi' and 'i2c' work. After 'stop', 'in' works with the
%       settings of the last 'configure'. When the instrument is lost
%       during a stream, the worker ends: the reads return what arrived,
%       then one raises the library's error (API:error 1651 to 1654), and
%       the stream is over; after a reconnect a new 'start' works.
%       clear scopegate, clear all and leaving MATLAB/Octave stop the
%       worker before the instrument is closed.
%
%   [module, library, build] = scopegate('version')
%       The version of scopegate (as at the top of this text) and of the
%       instrument library, as texts, and the build of this MEX file: the host
%       interface it was made for and the compiler and system it was built
%       with, for example 'MATLAB API R2017b, separate complex, 64-bit sizes;
%       ready-built with mingw-w64 GCC 12-posix; Windows x86_64'. It needs no
%       instrument and opens none; scopegate('version') alone gives
%       scopegate's version.
%
%   list = scopegate('devices')
%   scopegate('devices')
%       The attached instruments, in the library's order: an n-by-1 struct
%       array with the fields
%         index           1 to n
%         name            the model's name
%         serial          the serial number, as 'open' takes it
%         open            true for the instrument scopegate holds
%         busy            true when another program (WaveForms, another
%                         MATLAB) holds it
%         configuration   for the one held, the configuration it is held
%                         in (-1: the library's default); [] for the others
%         configurations  a struct array of its device configurations:
%                         index (the library's, from 0), inputBuffer and
%                         outputBuffer (samples), inputChannels,
%                         outputChannels
%       Without a result the same is printed as a table. With none attached
%       the result is 0-by-1. It opens, closes and changes nothing, needs no
%       instrument and works when the one held is gone.
%
%   scopegate('open', serial)
%   scopegate('open', serial, configuration)
%       Makes the instrument with that serial number the one every command
%       drives: it is opened (in the library's default configuration, or in
%       the configuration index given, as 'devices' lists them), set up,
%       given the settings and output levels scopegate holds (with the 3 s
%       wait when configured), and then the one held before is closed, its
%       outputs at 0 V. A configuration with a larger scope buffer lets 'in'
%       take up to that many samples in one piece. When it fails, the
%       instrument held before stays held, with its settings. Choosing the
%       instrument held in another configuration reopens it in that one; if
%       that fails it is opened again in its old configuration. Works when
%       the instrument held is gone.
%
%   scopegate('aio')
%       Prints the analog I/O channels (power supplies, USB monitor,
%       auxiliary input), each node with its units, type, present reading
%       and its limits for setting and reading. The supplies are switched
%       on when the instrument is opened. A count or reading that cannot be
%       fetched raises the library's error where it fails, rather than show
%       a value never read (API:error 481, 484, 486 or 487).
%
%   list = scopegate('aio')
%       The same nodes as a 1-by-N struct array, one element a node, in
%       the order of the listing, and nothing printed. Fields: channel and
%       node (numbered from 0, as the listing prints them), channelName,
%       label, nodeName, units, value (the present reading), setRange and
%       readRange ([minimum maximum steps]; a node that only reads has the
%       empty set range [0 0 0]). For example
%         list(strcmp({list.label}, 'USB') & strcmp({list.nodeName}, 'Voltage')).value
%
%   value = scopegate('aio', channel, node)
%       The present reading of one node, numbered as in the listing:
%       scopegate('aio', 2, 0) is the USB voltage on the common model.
%
%   scopegate('aio', channel, node, value)
%       Sets one node to a value within its set range, as the instrument
%       reports it: on the common model channel 0 is the positive supply
%       (node 0 Enable, 0 or 1; node 1 Voltage, 0 to 5 V) and channel 1 the
%       negative supply (Enable; Voltage, -5 to 0 V):
%         scopegate('aio', 0, 1, 3.3);   % positive supply at 3.3 V
%         scopegate('aio', 1, 0, 0);     % negative supply off
%       The instrument sets the nearest step of the node's range. A channel
%       or node that does not exist, a node that only reads, or a value
%       outside the range is refused with a Value:error that names what is
%       valid, and nothing is set. After the instrument was reconnected,
%       the next call of any command sets each node again to the last
%       value set on it (before any output level); a call that sets a
%       node itself skips that node's old value, so it is never set for a
%       moment first. A supply switched off stays off through the
%       reconnect's bring-up, which switches on only the others. When
%       setting a node again fails (API:error 931), the call raises and the
%       next call tries again; the call that sets that node is never refused
%       for it.
%
%   The digital pins: 'dio', 'logic', 'capture' and 'pattern'
%       The 16 digital pins are numbered as the connector labels them: pin 3
%       is DIO 3, bit 3 of every mask and of every sample 'capture' returns.
%       There is no reversal, unlike the analog channels. Pins are vectors
%       of distinct whole numbers from 0 to 15. See docs/digital.md beside
%       the README for a guide.
%
%   scopegate('dio', pins, levels)
%   scopegate('dio', pins, 'z')
%   levels = scopegate('dio')
%   scopegate('dio')
%       Static I/O. With levels (one value for all pins, or one per pin,
%       each 0 or 1, double or logical) the pins become outputs at those
%       levels; with 'z' they stop driving and become inputs. Every other
%       pin keeps its state. A pin the instrument cannot drive is refused
%       (Value:error 1123, naming the pins it can drive), and so is a pin
%       that plays a pattern (Function:error 1125, naming the pin): end its
%       pattern first. With a result, a 1-by-16 logical row of every pin's
%       level now (element k+1 is DIO k), driven or not; without one, one
%       line per pin: its number, what drives it (input, dio or pattern)
%       and its level.
%
%   r = scopegate('logic', samples, rate)
%   r = scopegate('logic', samples, rate, pin, condition)
%   r = scopegate('logic', samples, rate, 'in')
%       Programs the logic analyzer to capture all 16 pins: samples 1 to
%       1000000, at rate Hz, which the instrument makes its 100 MHz clock
%       divided by a whole number; r (when asked for) is the rate set.
%       Nothing is printed. Up to the instrument's digital buffer (4096
%       samples on the common model) a capture is taken in one piece,
%       beyond it in records, with lost and corrupted samples as for 'in'.
%       With a trigger, condition is 'rising', 'falling', 'either', 'high'
%       or 'low' on that pin; the trigger sits at the middle of a piece
%       (sample floor(n/2)+1) and at the first sample of a record; when it
%       does not come within 10 s, the capture is taken anyway. With 'in',
%       every 'in' also arms the logic analyzer on the scope's own trigger
%       (configure with channel, condition and level; Function:error 1296
%       otherwise), and the next 'capture' returns the digital samples of
%       that same instant: with the same samples and rate, digital sample k
%       is taken with analog sample k. Such a capture is one piece (Value:
%       error 1235 beyond the buffer).
%
%   d = scopegate('capture')
%   [d, lost] = scopegate('capture')
%   d = scopegate('capture', pins)
%   scopegate('capture', 'arm')
%       Takes one capture as 'logic' programmed it: d is an n-by-1 uint16
%       column, bit k being DIO k (bitget(d, k + 1)); lost an n-by-1 logical
%       of the samples that were lost. With pins, d is an n-by-numel(pins)
%       double matrix of 0 and 1 in the order the pins are given, NaN where
%       a sample was lost. 'arm' starts the capture and returns once it is
%       armed (its samples before the trigger taken); the next 'capture'
%       returns that capture, waiting for its end: so a script sees what a
%       later command does on the pins. After 'logic ... in', 'capture'
%       returns what the last 'in' armed (Function:error 1281 before any).
%       Ctrl-C, the warnings and NotConfigured (no 'logic' yet, or its
%       settings could not be written) behave as for 'in'. The logic
%       analyzer and 'dio' read every pin, those the instrument drives
%       itself included.
%
%   f = scopegate('pattern', pin, 'clock', frequency, ...)
%   f = scopegate('pattern', pin, 'custom', bits, rate, ...)
%   f = scopegate('pattern', pin, 'random', rate, ...)
%   scopegate('pattern', pin, 'off')
%   scopegate('pattern', 'off')
%       The pattern generator: a square clock, a logical vector of bits
%       (or 0 and 1) played repeatedly at rate bits per second (at most the
%       instrument's bit count), or random bits at rate. Names that may
%       follow, in any order:
%         'duty'    percent high, above 0 and below 100 (clock only; 50)
%         'cycles'  n periods (clock periods, whole bit patterns, bits),
%                   then the pin idles. The generator has one run for all
%                   its pins, so a pattern whose run differs from those that
%                   play on other pins is refused (Function:error 1349): end
%                   them first.
%         'idle'    'low' (the default), 'high', 'z' or 'initial' (the
%                   pattern's first level): the pin's level before the
%                   pattern starts, while it is stopped and after its cycles
%       f is the frequency played (the clock's, or the bits' rate), a
%       quotient of the 100 MHz clock. Without a result, a frequency that
%       differs from the one asked by more than 0.1 % warns
%       (Function:Warning:PatternFrequency) naming both. Every call starts
%       every pin's pattern again together, so that all stay locked to one
%       clock. 'off' ends one pin's pattern, or every pattern: the pin goes
%       back to its 'dio' state. configure takes 'pattern' as its trigger
%       source, as it takes 'out1': each 'in' and 'start' then stops the
%       patterns, arms the scope and starts them, so the scope's samples
%       begin at their start (Function:error 1391 when no pin plays one).
%       On every way out before that start (an error, an acquisition that
%       triggered before it, Ctrl-C) the patterns without end play again,
%       or, when that fails too, from the next call on; a burst waits for
%       a call that plays it.
%
%       After the instrument was reconnected, the next call restores every
%       'dio' output and every pattern as last set (a burst is set up, not
%       played) and the logic analyzer's settings, skipping the pins the
%       call sets itself. During a stream, 'dio' and 'pattern' work, and
%       'logic' and 'capture' are refused (Function:error 1265, 1267).
%
%       Errors: Argument:error 1101 'dio' takes 0 or 2 arguments after the
%       word, 1103 its reading gives one result, 1105 its setting none;
%       1201 'logic' takes 2, 3 or 4, 1203 one result; 1271 'capture' takes
%       0 or 1, 1275 'arm' gives no result, 1277 at most two results;
%       1301 'pattern' needs a pin and a form, 1303 results, 1309 'off'
%       takes nothing more, 1311 a form without its numbers, 1317 a name
%       without a value. Value:error 1107 pins, 1109 a pin twice, 1111
%       levels, 1113 their count, 1123 a pin the instrument cannot drive;
%       1205 samples, 1207 rate, 1209 'in', 1211
%       trigger pin, 1213 condition, 1231 a pin the instrument does not
%       sample, 1233 rate against the clock, 1235 and 1237 samples against
%       the buffer; 1273 pins of 'capture', 1279 a pin twice; 1305 pin,
%       1307 form, 1313 frequency, 1315 bits, 1316 more than 16384 bits,
%       1319 name, 1321 duty of no clock, 1323 duty, 1325 cycles, 1327
%       idle, 1333 a pin the generator lacks, 1345 frequency against the
%       clock, 1347 bits against the instrument's count, 1348 cycles
%       against its run. Function:error 1125 a pin that plays a pattern,
%       1281 'capture' before the 'in' it follows, 1296 'in' arming a
%       capture without a trigger of the scope, 1349 a run that differs
%       from the other pins', 1391 the trigger 'pattern' without one, 1397
%       the acquisition triggered before the patterns started. API:error
%       1121 and 1127 to 1137 ('dio'), 1141 and 1143 ('dio' restoring),
%       1221 to 1229 and 1241 to 1263 ('logic'), 1283 to 1295 ('capture'),
%       1297 and 1298 ('in' arming the capture), 1331 and 1335 to 1343
%       ('pattern' reading the limits), 1351 to 1381 ('pattern' and 'off'),
%       1385 (restoring the patterns), 1393, 1395 and 1399 ('in' and
%       'start' stopping, watching and starting the patterns they are
%       triggered by).
%
%   Serial protocols on the digital pins: 'uart', 'spi' and 'i2c'
%       Each takes an action as its second argument. Pins are DIO numbers
%       0 to 15, as the connector labels them; a pin that a pattern or a
%       'dio' output drives is refused, naming it. Data to send is a char
%       row (ASCII), a uint8 vector, or a vector of whole numbers (SPI words
%       wider than 8 bits also as uint16 or uint32), 1 to 65536 elements,
%       each within the word's bits; types and lengths are checked before
%       anything is sent. Bytes received come back as a uint8 column (SPI:
%       uint16 up to 16 bits a word, uint32 beyond). After a reconnect each
%       protocol is configured again as last set. A stream refuses none of
%       them. A failing library call raises API:error with its own position
%       (uart 1731-1743, spi 1781-1794, i2c 1821-1832). See
%       docs/protocols.md beside the README for a guide.
%
%   scopegate('uart', 'configure', baud, tx, rx)
%   scopegate('uart', 'configure', baud, tx, rx, name, value, ...)
%       baud from 1 to 10e6; tx or rx -1 leaves that direction unused.
%       Names: 'bits' 5 to 8 (8), 'parity' 'none', 'odd' or 'even' ('none'),
%       'stop' 1, 1.5 or 2 (1), 'polarity' 'normal' or 'inverted'.
%   scopegate('uart', 'write', data)
%   [data, parityError] = scopegate('uart', 'read')
%       Every byte received since the last read. parityError is the index
%       of the first byte with a parity error, 0 for none; without it, a
%       parity error is the warning Function:Warning:UartParity. A receiver
%       that overflowed warns Function:Warning:UartOverflow.
%   [data, parityError] = scopegate('uart', 'read', n, timeout)
%       Waits for n bytes, at most timeout seconds (0 to 86400), and gives
%       what came; fewer than n is the warning Function:Warning:UartTimeout
%       with the count. Ctrl-C ends the wait and stops the script, as it
%       does during 'in' (try/catch does not take it; onCleanup objects and
%       unwind_protect cleanups run): the UartTimeout warning still comes,
%       with the count received, and the bytes the wait took from the
%       receiver are not read again by a later 'read'.
%
%   scopegate('spi', 'configure', frequency, clk, mosi, miso, cs)
%   scopegate('spi', 'configure', frequency, clk, mosi, miso, cs, name, value, ...)
%       frequency from 1 Hz to 25 MHz; mosi or miso -1 when unused. Names:
%       'mode' 0 to 3 (0; bit 1 CPOL, bit 0 CPHA), 'order' 'msb' or 'lsb'
%       ('msb'), 'bits' 1 to 32 per word (8), 'select' 'low' or 'high', the
%       active level of cs ('low').
%   rx = scopegate('spi', 'transfer', tx)     full duplex; rx has tx's length
%   scopegate('spi', 'write', tx)
%   rx = scopegate('spi', 'read', n)
%   rx = scopegate('spi', 'command', cmd, tx, n)
%       cmd, then tx (may be []), then n words read (n may be 0), all
%       within one assertion of the select. Every form asserts cs around
%       its transfer, and releases it whatever fails.
%
%   scopegate('i2c', 'configure', rate, scl, sda)
%       rate from 1 Hz to 1 MHz; clock stretching on (1 s timeout), the
%       last byte read not acknowledged. A bus whose SCL or SDA stays low is
%       Function:error 1819.
%   scopegate('i2c', 'write', address, tx)     tx may be [] (the address alone)
%   rx = scopegate('i2c', 'read', address, n)
%   rx = scopegate('i2c', 'writeread', address, tx, n)   repeated start between
%   found = scopegate('i2c', 'scan')
%       The addresses from 0x08 to 0x77 that acknowledge, as a row.
%       address is the 7-bit address (0 to 127); scopegate passes the
%       library its 8-bit form. A byte not acknowledged is Function:error
%       1818, naming the address and the byte ("did not acknowledge data
%       byte 2 (0x41): NAK at byte 3"). With the NAK index as a result,
%       [rx, nak] = scopegate('i2c', 'read' or 'writeread', ...) or
%       nak = scopegate('i2c', 'write', ...), nothing is raised: nak is the
%       library's index of the byte refused (1 the address), 0 for none.
%       A transfer the library refuses while the bus is held low is
%       Function:error 1819 too; a clock stretched beyond the timeout is the
%       library's API:error.
%
%   Positions of the protocols' checks: uart 1701-1729, spi 1751-1776,
%   i2c 1801-1819, each in the message.
%
%   Errors (identifier, and what it means):
%     Argument:error   wrong number of arguments or results, or the first
%                      argument is not a text. The message gives a position:
%                      102 no arguments; 105 command is not text;
%                      106 'version' takes no argument; 108 it gives at most
%                      three results;
%                      1010 'devices' takes no argument; 1012 it gives at
%                      most one result; 1030 'open' needs 1 or 2 arguments
%                      after the word; 1032 it gives no result;
%                      162 'configure' needs 4, 5 (a trigger source: 'out1',
%                      'out2' or 'pattern') or 7 arguments after the word;
%                      211 'in' needs 1; 233 'out' needs 2;
%                      222 read mode 12 needs two results;
%                      225 read modes 1 and 2 give one result;
%                      165 'configure', 237 'out' give no result
%                      (x = scopegate('out', 1, 2) is refused, before the
%                      instrument is touched). The result is checked right
%                      after the argument count.
%                      244 'aio' takes 0, 2 or 3 arguments after the word;
%                      242 the listing gives at most one result, 245 a
%                      node's reading one, 243 a node's setting none.
%                      1601 'start' needs 1 argument; 1602 it gives no
%                      result; 1611 'read' and 1621 'stop' take none;
%                      1613 'read' after start 12 gives two results,
%                      1614 after start 1 or 2 at most one; 1622 'stop'
%                      gives no result.
%                      'wave': 801 fewer than 5 arguments after the word;
%                      803 a result asked for; 809 'custom' without its
%                      samples; 831 a name without a value.
%     Value:error      a value outside its range or an unknown word:
%                      118 unknown command; 132 filter is not text;
%                      144 samples; 146 rate; 148 range; 159 filter word;
%                      167 trigger condition is not text; 198 condition word;
%                      203 trigger level; 219 read mode; 258 output voltage;
%                      'aio': 246 channel and 247 node are not whole
%                      numbers from 0; 248 value is not one finite number;
%                      913 no such channel; 915 no such node; 926 the node
%                      only reads; 928 value outside the node's set range.
%                      1603 the channels of 'start'.
%                      'wave': 807 shape; 813 samples not a real double
%                      vector; 815 a sample outside -1..1; 833 unknown
%                      name; 835 symmetry; 837 phase; 839 cycles;
%                      821 frequency, 823 amplitude, 825 offset, 827 swing,
%                      829 number of samples (against the instrument's
%                      limits, named in the message); 841 a burst at 0 Hz;
%                      898 a 'dc' amplitude that is not a number.
%                      1034 the serial number is not one row of text of at
%                      most 31 characters; 1036 the configuration is not a
%                      whole number from 0; 1040 no instrument with that
%                      serial number is attached (the message names those
%                      attached); 1044 the instrument has no such
%                      configuration (the message names the valid ones).
%                      Anything but one real numeric or logical scalar
%                      (see Arguments) counts as out of range.
%     Function:error   a channel number other than 1 or 2:
%                      189 trigger channel; 253 output channel; 805 'wave'
%                      channel. 891: 'in' or 'start' triggered by 'out1' or
%                      'out2' while that output plays no waveform; 895: the
%                      acquisition triggered (auto-timeout) before the
%                      waveform started. 900: 'open' in a configuration
%                      whose generator buffer cannot hold an output's
%                      custom waveform (nothing is sent; the instrument
%                      stays held as before).
%                      Streaming: 1631 'configure', 1632 'in', 1633 'start',
%                      1634 'open'
%                      while a stream runs; 1612 'read' with no stream;
%                      1646 the instrument reports no rate or buffer for
%                      it; 1647 no memory for the stream's buffer; 1656 no
%                      thread for the stream's worker; 1655 the
%                      instrument ended the stream.
%     API:error        the instrument library refused a call. The message
%                      holds the library's error code and text and the
%                      position of the call. Position 290 means no
%                      instrument could be opened: it is not connected, or
%                      another program (such as WaveForms) holds it, or the
%                      instrument scopegate holds is gone ("The instrument
%                      SN:... is not attached. Attached: ..."): nothing is
%                      sent to any other instrument. The next call tries
%                      again. 1046: 'open' could not open the chosen
%                      instrument (its text says why, such as another
%                      program holding it). 1014 to 1019, 1038, 1039, 1042, 291
%                      and 292: the library could not list the
%                      instruments. 472: an output level could not be
%                      set ('out', or setting it again after a reconnect).
%                      851 to 854: the generator's limits could not be
%                      read; 861 to 873: a waveform could not be set or
%                      started (875 when restoring it after a reconnect;
%                      899 reading the custom-sample limit for it);
%                      881 to 887: 'out' could not end a waveform;
%                      892, 893, 897: 'in' or 'start' could not stop, watch
%                      or start the waveforms it is triggered by. On every
%                      way out before that start (an error, Ctrl-C) the
%                      waveforms without end play again, or, when that
%                      fails too, from the next call on.
%                      481, 484, 486 and 487: the listing of 'aio' could not
%                      fetch the readings, the channel count, a channel's
%                      node count or a node's reading. 911, 912, 914, 916,
%                      925 and 929: a node's reading or setting failed;
%                      931: a node could not be
%                      set again after a reconnect. 107: the library could not
%                      report its version.
%                      1641 to 1645 and 1648: 'start' could not
%                      set up the record; 1651 to 1654: the stream's worker
%                      met the error (raised by the read that finds the
%                      samples before it all taken).
%     Function:Error:NotConfigured
%                      'in' or 'start' before a successful 'configure', or after the
%                      settings could not be written (by 'configure' or to
%                      a reconnected instrument): run 'configure' again.
%     Function:Error:WrongAQMode
%                      the instrument reports an acquisition mode that
%                      scopegate did not set.
%
%   Example:
%       scopegate('out', 1, 1.5);                    % output 1 at 1.5 V
%       scopegate('configure', 8192, 1e6, 25, 'average', 2, 'rising', 0);
%       [ch1, ch2] = scopegate('in', 12);            % 8192 samples each
%       t = (0:numel(ch1) - 1)' / 1e6;               % seconds
%       plot(t, ch1, t, ch2); xlabel('time (s)'); ylabel('volts');
%       legend('channel 1', 'channel 2');
%
%   Example, the generator triggering the scope (see also the examples
%   scopegate_bode.m and scopegate_step.m beside the README):
%       scopegate('wave', 1, 'square', 100, 1, 0, 'cycles', 1);  % one period
%       scopegate('configure', 8192, 1e6, 2.5, 'decimate', 'out1');
%       [x1, x2] = scopegate('in', 12);   % the step is sample 4097
%
%   To check scopegate and your instrument together (wired in loopback), and to
%   make a report for a bug, run scopegate_selftest (see help scopegate_selftest).
%
%   See also the README beside this file (README.txt) for installing and
%   troubleshooting.
