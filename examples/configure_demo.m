% Configures the simulated instrument through scopegate and shows the library calls it received.
dwfsim('reset');
printf('scopegate(''configure'', 5000, 1e6, 25, ''average'', 1, ''rising'', 0.5)\n');
scopegate('configure', 5000, 1e6, 25, 'average', 1, 'rising', 0.5);
calls = dwfsim('log');
printf('The instrument received %d library calls:\n', numel(calls));
printf('  %s\n', calls{:});
state = dwfsim('state');
printf('\nIt now samples at %g Hz into a buffer of %d samples, range %g V peak to peak.\n', ...
       state.frequency, state.bufferSize, state.range(1));
dwfsim('clearlog');
scopegate('configure', 5000, 1e6, 25, 'average', 1, 'rising', 0.5);
calls = dwfsim('log');
printf('The same configure again makes only the probe: %s\n', calls{:});
