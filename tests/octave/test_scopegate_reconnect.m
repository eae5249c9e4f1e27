% Output levels after a reconnect, in Octave: the levels "out" set come back on the reopened
% instrument before the command's own work, and a level whose play fails comes back on the
% next call.
dwfsim('reset');
step = 5 / 16384;  % one quantisation step of the 2.5 V range
scopegate('out', 1, 1.5);
dwfsim('unplug');
dwfsim('plug');
dwfsim('fail', 'FDwfAnalogOutNodePlayData', 1, 16, 'Invalid parameter.');
expect_error(@() scopegate('aio'), 'API:error', ...
             sprintf('API error 16: Invalid parameter.\nPosition: 472'));
expect_equal([dwfsim('state').output.level], [0, 0], 'levels after the failed replay');
scopegate('out', 2, -1);
expect_equal([dwfsim('state').output.level], [-1, 1.5], 'output 1 played by the next call');

scopegate('configure', 500, 1e6, 2.5, 'average');
dwfsim('unplug');
dwfsim('plug');
[x1, x2] = scopegate('in', 12);
expect_equal(all(abs(x1 - 1.5) <= step) && all(abs(x2 + 1) <= step), true, ...
             'both levels back before the acquisition');
clear scopegate
