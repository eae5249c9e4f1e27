% Prints a heading line of run_bench.sh's table (octave_bench and octave_digital_bench).
function section(title)
  printf('section\t%s\n', title);
end
