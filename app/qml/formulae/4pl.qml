// y = d + (a − d) / (1 + (x/c)^b)
Logistic {
    objectName: "formula-4pl"
    image: "4pl.svg"
}
