% valgrind_suite(): runs every Octave test script of this folder but the self-test's in one
% session, each on fresh loads of the MEX files, so that one run under valgrind covers the
% suite. Any failure raises an error.
function valgrind_suite()
  here = fileparts(mfilename('fullpath'));
  scripts = [dir(fullfile(here, 'test_*.m')); dir(fullfile(here, 'dwfsim_*.m'))];
  % The self-test's runs stream millions of samples, which would take valgrind many minutes;
  % they make only calls of the module that the other scripts make too.
  scripts = scripts(~ismember({scripts.name}, {'test_scopegate_selftest.m', ...
                                                'test_selftest_fault_table.m'}));
  % Paced streams run in real time, which valgrind cannot keep up with: the unpaced stream
  % script runs the same commands.
  scripts = scripts(~strcmp({scripts.name}, 'test_scopegate_stream_paced.m'));
  % The examples make the other scripts' calls; what they add is Octave's plotting.
  scripts = scripts(~strcmp({scripts.name}, 'test_scopegate_examples.m'));
  for k = 1:numel(scripts)
    name = scripts(k).name(1:end-2);
    clear scopegate dwfsim
    run_in_own_workspace(name);
    printf('valgrind suite: %s passed\n', name);
  end
  clear scopegate dwfsim
end

% A script run from a function uses that function's workspace, so each starts with none.
function run_in_own_workspace(name)
  eval(name);
end
