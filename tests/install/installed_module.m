% scopegate and dwfsim from an installed folder (installFolder, the only folder added to the
% path): both come from it, share the libdwfsim beside them, and "configure", "in", "out" and
% "aio" work through them. Run by check_install.sh.
for name = {'scopegate', 'dwfsim'}
  expected = fullfile(installFolder, [name{1} '.mex']);
  assert(strcmp(which(name{1}), expected), '%s is %s, not %s', name{1}, which(name{1}), expected);
end
assert(~isempty(strfind(evalc('help scopegate'), 'scopegate(''configure'', samples, rate, range, filter)')), ...
       'help scopegate shows the help text installed beside the MEX file');

dwfsim('reset');
step = 5 / 16384;  % one quantisation step of the 2.5 V range
scopegate('out', 1, 1.0);
scopegate('out', 2, -0.5);
state = dwfsim('state');
assert(isequal([state.output.level], [-0.5, 1.0]), 'dwfsim sees the levels that scopegate set');
scopegate('configure', 1000, 1e6, 2.5, 'decimate');
[x1, x2] = scopegate('in', 12);
assert(numel(x1) == 1000 && all(abs(x1 - 1.0) <= step), 'input 1 reads output 1');
assert(numel(x2) == 1000 && all(abs(x2 + 0.5) <= step), 'input 2 reads output 2');
listing = evalc('scopegate(''aio'')');
assert(strncmp(listing, sprintf('AIO Channel Count: 4\n'), 21), 'the listing: %s', listing);

% One simulated instrument in the process: the libdwfsim of the installed folder alone.
maps = strsplit(fileread('/proc/self/maps'), "\n");
libraries = unique(regexprep(maps(~cellfun(@isempty, strfind(maps, 'libdwfsim'))), '^.* ', ''));
assert(isequal(libraries, {fullfile(installFolder, 'libdwfsim.so')}), 'libdwfsim loaded from %s', ...
       strjoin(libraries, ', '));
printf('scopegate and dwfsim work from %s\n', installFolder);
