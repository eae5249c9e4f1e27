% The Octave side of interrupt_check.sh: a record-mode "in" paced to wall-clock time, which the
% check interrupts with SIGINT once this script says it is recording. The error is caught and
% printed, then a second "in" takes a whole record without writing any setting. Not a test of
% its own (no test_ prefix): it needs the signal from outside.
dwfsim('reset');
% 20000 samples at 1 kHz: a record of 20 s at the pace of real time.
scopegate('configure', 20000, 1000, 2.5, 'decimate');
printf('record mode: %d\n', dwfsim('state').acquisitionMode == 3);
dwfsim('pace', 1);
dwfsim('clearlog');
printf('recording\n');
fflush(stdout);
started = tic;
try
  % The cleanup runs while the error unwinds, where an interrupt still pending in Octave would
  % strike again and replace the error with Octave's own, which no catch takes.
  unwind_protect
    x = scopegate('in', 1);
    printf('not interrupted: %d samples\n', numel(x));
  unwind_protect_cleanup
    printf('cleanup\n');
  end_unwind_protect
catch err
  printf('caught %s: %s\n', err.identifier, err.message);
end
printf('stopped within 5 s: %d\n', toc(started) < 5);
log = dwfsim('log');
printf('last call: %s\n', log{end});
printf('acquisition state: %d\n', dwfsim('state').acquisitionState);
dwfsim('pace', 0);
dwfsim('clearlog');
x = scopegate('in', 1);
log = dwfsim('log');
printf('next in: %d samples, %d NaN, %d settings written\n', numel(x), sum(isnan(x)), ...
       sum(~cellfun(@isempty, regexp(log, 'Set\('))));
fflush(stdout);
