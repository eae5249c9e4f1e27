% What help scopegate lists as refused and as working while a stream runs is what a running
% stream refuses and allows: the list is read from the help text, each word called mid-stream.
dwfsim('reset');
dwfsim('devices', 2);
text = regexprep(evalc('help scopegate'), '[\s%]+', ' ');
found = regexp(text, ['While a stream runs, (.*?) are refused \(Function:error "([^"]*)", ' ...
                      'positions ([^)]*)\); (.*?) work\.'], 'tokens', 'once');
expect_equal(numel(found), 4, 'the streaming list in the help');
refused = regexp(found{1}, '''(\w+)''', 'tokens');
refused = [refused{:}];
positions = str2double(regexp(found{3}, '\d+', 'match'));
working = regexp(found{4}, '''(\w+)''', 'tokens');
working = [working{:}];
expect_equal(numel(refused), numel(positions), 'a position for each refused word');
% One valid call of each word.
state = dwfsim('state');
second = state.devices(2).serial;
calls = struct('configure', @() scopegate('configure', 1000, 1e6, 2.5, 'decimate'), ...
               'in', @() scopegate('in', 1), ...
               'start', @() scopegate('start', 1), ...
               'open', @() scopegate('open', second), ...
               'out', @() scopegate('out', 1, 0.5), ...
               'wave', @() scopegate('wave', 2, 'sine', 1000, 1, 0), ...
               'aio', @() scopegate('aio'), ...
               'devices', @() evalc('scopegate(''devices'')'), ...
               'version', @() scopegate('version'));
expect_equal(sort([refused, working]), sort(fieldnames(calls)'), 'every word is in one list');
scopegate('configure', 1000, 1e6, 2.5, 'decimate');
scopegate('start', 1);
for k = 1:numel(refused)
  expect_error(calls.(refused{k}), 'Function:error', ...
               error_text('Function', found{2}, positions(k)));
end
for k = 1:numel(working)
  calls.(working{k})();
end
scopegate('stop');
clear scopegate

