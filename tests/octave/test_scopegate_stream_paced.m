% Streaming from the paced simulator, in Octave: a script that sleeps 2 s between reads at
% 1 MHz loses nothing and gets a continuous sine at the rate's count; a reader later than the
% buffer's 4194304 samples is told how many were dropped, and the count adds up.
dwfsim('reset');
% The instrument's own buffer at 262144 samples, as larger models have: the worker then has a
% quarter of a second at 1 MHz to drain it, so that a machine busy with other work does not
% make the instrument drop samples, which this script would report as the module's.
dwfsim('buffer', 262144);
step = 5 / 16384;  % one quantisation step of the 2.5 V range
dwfsim('signal', 1, 'sine', 1, 1000, 0);
scopegate('configure', 1000, 1e6, 2.5, 'decimate');
dwfsim('pace', 1);
lastwarn('');
scopegate('start', 1);
pause(0.2);
scopegate('read');
begun = tic;
x = [];
for k = 1:3
  pause(2);
  x = [x; scopegate('read')];
end
elapsed = toc(begun);
scopegate('stop');
expect_equal(lastwarn(), '', 'no warning while sleeping 2 s between reads');
expect_equal(any(isnan(x)), false, 'no lost samples');
expect_equal(abs(numel(x) - 1e6 * elapsed) < 0.02 * 1e6 * elapsed + 30000, true, ...
             sprintf('%d samples in %.3f s at 1 MHz', numel(x), elapsed));
w = 2 * pi * 1000 / 1e6;
residual = x(3:end) + x(1:end-2) - 2 * cos(w) * x(2:end-1);
expect_equal(max(abs(residual)) < 3 * step, true, 'the sine is continuous across the reads');

% Too late for the buffer at 2 MHz (2.1 s): the read warns of the dropped samples, and what
% was read and dropped adds up to what the instrument sent.
scopegate('configure', 1000, 2e6, 2.5, 'decimate');
scopegate('start', 1);
pause(0.2);
scopegate('read');
begun = tic;
pause(3);
lastwarn('');
x = scopegate('read');
[text, identifier] = lastwarn();
expect_equal(identifier, 'Function:Warning:SamplesDropped', 'the late read''s warning');
expect_equal(numel(x), 4194304, 'a full buffer');
token = regexp(text, '(\d+) samples were dropped after these', 'tokens', 'once');
dropped = str2double(token{1});
pause(0.1);
lastwarn('');
rest = scopegate('read');
elapsed = toc(begun);
scopegate('stop');
expect_equal(lastwarn(), '', 'no warning once read in time again');
produced = numel(x) + dropped + numel(rest);
expect_equal(abs(produced - 2e6 * elapsed) < 0.02 * 2e6 * elapsed + 60000, true, ...
             sprintf('%d read, %d dropped, %d after in %.3f s', numel(x), dropped, ...
                     numel(rest), elapsed));
dwfsim('pace', 0);
