% Streaming in Octave, unpaced: the commands a stream allows and refuses, "clear scopegate"
% and "clear all" in the middle of a stream, an unplug, and the results read gives.
dwfsim('reset');
step = 5 / 16384;  % one quantisation step of the 2.5 V range
running = 'a stream is running: stop it first';
expect_error(@() scopegate('start', 1), 'Function:Error:NotConfigured', ...
             'The device is not configured, you may want to run the config first');
scopegate('configure', 1000, 1e6, 2.5, 'decimate');
scopegate('out', 1, 1.25);
scopegate('start', 12);
expect_error(@() scopegate('configure', 1000, 1e6, 2.5, 'decimate'), 'Function:error', ...
             error_text('Function', running, 1631));
expect_error(@() scopegate('in', 1), 'Function:error', error_text('Function', running, 1632));
expect_error(@() scopegate('start', 1), 'Function:error', error_text('Function', running, 1633));
scopegate('out', 2, -0.5);
scopegate('version');
% Read until output 2's new level has arrived: on a loaded machine the worker's next poll may
% come late, so the time is bounded (5 s), not fixed.
[a, b] = deal([]);
for k = 1:1000
  pause(0.005);
  [moreA, moreB] = scopegate('read');
  [a, b] = deal([a; moreA], [b; moreB]);
  if ~isempty(b) && abs(b(end) + 0.5) <= step
    break;
  end
end
expect_equal(numel(a) > 0 && numel(a) == numel(b), true, 'both results');
expect_equal(all(abs(a - 1.25) <= step), true, 'user channel 1 first');
expect_equal(abs(b(end) + 0.5) <= step, true, 'user channel 2 second, after its new level');
scopegate('stop');
x = scopegate('in', 1);
expect_equal(size(x), [1000 1], '"in" after the stop');

% "clear scopegate" and "clear all" mid-stream join the worker and close the instrument.
scopegate('configure', 1000, 1e6, 2.5, 'decimate');
scopegate('start', 1);
pause(0.05);
clear scopegate
lines = dwfsim('log');
expect_equal(lines{end}, 'FDwfDeviceCloseAll()', 'clear scopegate closes last');
pause(0.05);
expect_equal(numel(dwfsim('log')), numel(lines), 'no call after clear scopegate');
scopegate('configure', 1000, 1e6, 2.5, 'decimate');
scopegate('start', 1);
pause(0.05);
clear all
lines = dwfsim('log');
expect_equal(lines{end}, 'FDwfDeviceCloseAll()', 'clear all closes last');
pause(0.05);
expect_equal(numel(dwfsim('log')), numel(lines), 'no call after clear all');

% An unplug: the reads give what arrived, then the library's error; after a reconnect a new
% start works.
scopegate('configure', 1000, 1e6, 2.5, 'decimate');
% The log from here on, so that only this stream's fetch counts.
dwfsim('clearlog');
scopegate('start', 2);
% Unplugged once the worker has fetched samples into its buffer, which no read has taken yet;
% under valgrind on a busy machine its first fetch can take many seconds.
fetched = false;
for k = 1:12000
  pause(0.005);
  fetched = any(strncmp(dwfsim('log'), 'FDwfAnalogInStatusData', 22));
  if fetched
    break;
  end
end
expect_equal(fetched, true, 'the worker''s first fetch within 60 s');
dwfsim('unplug');
got = 0;
raised = '';
for k = 1:500
  try
    got = got + numel(scopegate('read'));
  catch err
    raised = err.identifier;
    break;
  end
  pause(0.002);
end
expect_equal(raised, 'API:error', 'the library''s error after the samples');
expect_equal(got > 0, true, 'the samples that arrived before the unplug');
scopegate('stop');
dwfsim('plug');
scopegate('start', 2);
got = 0;
for k = 1:1000
  pause(0.005);
  got = got + numel(scopegate('read'));
  if got > 0
    break;
  end
end
expect_equal(got > 0, true, 'a stream after the reconnect');
scopegate('stop');
% What arrived between the last read and the stop stays for the next read (on a busy machine
% the worker may fetch once more before the stop); the read after it finds the stopped stream
% emptied.
x = scopegate('read');
if ~isempty(x)
  x = scopegate('read');
end
expect_equal(size(x), [0 1], 'the read that finds a stopped stream emptied');
expect_error(@() scopegate('read'), 'Function:error', ...
             error_text('Function', 'no stream is running: start one first', 1612));
